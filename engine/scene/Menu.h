#pragma once
// Menus of items. A Menu is a layer whose touch switch is on by default; it takes a touch (and
// swallows it) when the touch begins on one of its enabled, visible items while the menu, and all
// its ancestors, are visible and the menu is enabled and touch-enabled. The item is selected on
// began, unselected when the touch moves off it (and selected again when it comes back), activated
// (callback) when the touch ends on it. A menu tracks one touch at a time.
// Menus are placed like layers (default position = window centre, children around the origin).

#include "engine/scene/Layer.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(Ref* sender)>;

class Menu : public Layer {
public:
    static RefPtr<Menu> create();
    // Menu::create(item1, item2, ...); null items are skipped.
    template <class... Items> static RefPtr<Menu> create(const Items&... items) {
        std::vector<RefPtr<MenuItem>> list;
        (list.push_back(RefPtr<MenuItem>(items)), ...);
        return createWithArray(list);
    }
    static RefPtr<Menu> createWithArray(const std::vector<RefPtr<MenuItem>>& items);
    static RefPtr<Menu> createWithItem(const RefPtr<MenuItem>& item);
    bool init() override;
    bool initWithArray(const std::vector<RefPtr<MenuItem>>& items);

    // Items are the MenuItem children, in draw order.
    void addItem(const RefPtr<MenuItem>& item, int localZOrder = 0, int tag = kNodeTagInvalid);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    // Targeted (one-touch) handling, called by the director's dispatch. Began returns true when the
    // menu takes the touch.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    bool isTrackingTouch() const { return trackedTouchId_ >= 0; }
    void onExit() override;

    // The enabled, visible item under a design-space point, or null.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;

private:
    bool enabled_ = true;
    int trackedTouchId_ = -1;
    RefPtr<MenuItem> selectedItem_;
};

class MenuItem : public Node {
public:
    static RefPtr<MenuItem> create(MenuCallback callback = nullptr);
    // Anchor (0.5, 0.5), cascading opacity and colour on.
    bool init() override;
    bool initWithCallback(MenuCallback callback);

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // Runs the callback (when enabled).
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // The content rect placed in the parent: (position − anchor × size, size), unrotated.
    Rect rect() const;

protected:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by one of three nodes: normal, selected (falls back to normal) and disabled (falls
// back to normal). The nodes become children at (0, 0) with anchor (0, 0); the item's content size
// is the normal node's.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         MenuCallback callback = nullptr);
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         const RefPtr<Node>& disabled, MenuCallback callback = nullptr);
    // create(normal, selected, nullptr): no disabled picture, no callback.
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected, std::nullptr_t) {
        return create(normal, selected, RefPtr<Node>(), MenuCallback());
    }
    bool initWithNormalSprite(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                              const RefPtr<Node>& disabled, MenuCallback callback);

    void setNormalImage(const RefPtr<Node>& image);
    void setSelectedImage(const RefPtr<Node>& image);
    void setDisabledImage(const RefPtr<Node>& image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_image_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    // Shows the node that matches the state.
    void updateImagesVisibility();

private:
    void replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image, int z);
    RefPtr<Node> normal_, selected_image_, disabled_;
};

// Cycles through sub-items; activate() moves to the next one, then calls back.
class MenuItemToggle : public MenuItem {
public:
    template <class... Items>
    static RefPtr<MenuItemToggle> createWithCallback(MenuCallback callback, const Items&... items) {
        std::vector<RefPtr<MenuItem>> list;
        (list.push_back(RefPtr<MenuItem>(items)), ...);
        return create(std::move(callback), list);
    }
    static RefPtr<MenuItemToggle> create(MenuCallback callback, const std::vector<RefPtr<MenuItem>>& items);
    bool initWithItems(MenuCallback callback, const std::vector<RefPtr<MenuItem>>& items);

    void addSubItem(const RefPtr<MenuItem>& item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> subItems_;
    size_t selectedIndex_ = 0;
    RefPtr<MenuItem> shown_;
};

} // namespace engine
