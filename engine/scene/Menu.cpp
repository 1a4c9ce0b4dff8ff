/*
 * Turns touches into item selection and callbacks, and lays items out in rows or columns. A menu
 * takes a touch in onTouchBegan(), remembers its id and the item under it, and ignores other ids
 * until that touch ends, is cancelled or the menu leaves the scene. Ending on the selected item
 * calls its activate(), which runs the callback. Sprite items answer state changes by showing
 * another picture, while toggles pass them to the sub-item on show and step to the next one when
 * activated.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

// ---- Menu ----------------------------------------------------------------------------------

RefPtr<Menu> Menu::create() {
    return createWithArray({});
}

RefPtr<Menu> Menu::createWithArray(const std::vector<RefPtr<MenuItem>>& items) {
    RefPtr<Menu> m(new Menu());
    return m->initWithArray(items) ? m : nullptr;
}

RefPtr<Menu> Menu::createWithItem(const RefPtr<MenuItem>& item) {
    return createWithArray({item});
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<RefPtr<MenuItem>>& items) {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    Size win = getContentSize();
    // Layers ignore their anchor for position, so this puts the menu's origin, not its corner, at
    // the window centre: in an 800 × 600 window, an item at (0, 0) appears at (400, 300).
    setPosition(Vec2{win.width / 2, win.height / 2});
    int z = 0;
    for (auto& item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::addItem(const RefPtr<MenuItem>& item, int localZOrder, int tag) {
    if (item) addChild(item, localZOrder, tag);
}

// Children of other types may sit in the menu; they are left out of layout and touch tests. The
// pointers are borrowed from the child list, so use them before it changes.
static std::vector<MenuItem*> menuItems(const Node& menu) {
    std::vector<MenuItem*> out;
    for (auto& c : menu.getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(c.get())) out.push_back(item);
    return out;
}

void Menu::alignItemsVertically(float padding) {
    auto items = menuItems(*this);
    // Starting at minus one padding leaves gaps between items only. Two items 40 high with padding
    // 5 give -5 + 45 + 45 = 85, so y starts at 42.5 and the centres land at 22.5 and -22.5, first
    // item on top.
    float height = -padding;
    for (auto* i : items)
        height += i->getContentSize().height * i->getScaleY() + padding;
    float y = height / 2;
    for (auto* i : items) {
        float h = i->getContentSize().height * i->getScaleY();
        i->setPosition(Vec2{0, y - h / 2});
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    auto items = menuItems(*this);
    // Same sum as in the vertical layout, running left to right. Widths 100 and 60 with padding 10
    // give 170, so x starts at -85 and the centres land at -35 and 55.
    float width = -padding;
    for (auto* i : items)
        width += i->getContentSize().width * i->getScaleX() + padding;
    float x = -width / 2;
    for (auto* i : items) {
        float w = i->getContentSize().width * i->getScaleX();
        i->setPosition(Vec2{x + w / 2, 0});
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    auto items = menuItems(*this);
    // Topmost first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        MenuItem* item = *it;
        if (!item->isVisible() || !item->isEnabled()) continue;
        // An item scaled to nothing covers no point; its transform has no inverse to test with.
        const AffineTransform toWorld = item->nodeToWorldTransform();
        if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) continue;
        // Testing in the item's own space makes the touch area follow its rotation and scale, and
        // those of its ancestors.
        Vec2 local = toWorld.inverse().apply(worldPoint);
        Size s = item->getContentSize();
        if (Rect{0, 0, s.width, s.height}.containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A tracked id of -1 means no touch, so ids have to be zero or above; a second finger is
    // refused while the first is held.
    if (!touch || trackedTouchId_ >= 0 || !isVisible() || !enabled_ || !isTouchEnabled() || !isRunning())
        return false;
    // isVisible() covers this node alone, so a hidden ancestor has to be looked for separately.
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    MenuItem* item = itemForTouch(touch->location);
    if (!item) return false;
    trackedTouchId_ = touch->id;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!touch || touch->id != trackedTouchId_) return;
    MenuItem* item = itemForTouch(touch->location);
    // Off all items, item is null and the selection is dropped. Sliding straight onto a neighbour
    // moves the selection there, so the touch need not end on the item where it began.
    if (item != selectedItem_.get()) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = item;
        if (selectedItem_) selectedItem_->selected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (!touch || touch->id != trackedTouchId_) return;
    // Tracking is cleared before any item code runs, so a callback that takes the menu out of the
    // scene leaves onExit() nothing to undo. The local reference keeps the item alive meanwhile.
    trackedTouchId_ = -1;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    if (item) {
        // Unselect before activating: a toggle forwards unselected() to the sub-item it shows, and
        // activate() changes which one that is.
        item->unselected();
        // Only when the touch ends on the item (an end event may come without a move before it).
        if (itemForTouch(touch->location) == item.get()) item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!touch || touch->id != trackedTouchId_) return;
    trackedTouchId_ = -1;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    if (item) item->unselected();
}

void Menu::onExit() {
    // A menu that leaves mid-touch would otherwise keep its item selected and, with the id still
    // set, refuse new touches on its return.
    if (trackedTouchId_ >= 0) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_.reset();
        trackedTouchId_ = -1;
    }
    Layer::onExit();
}

// ---- MenuItem ------------------------------------------------------------------------------

RefPtr<MenuItem> MenuItem::create(MenuCallback callback) {
    RefPtr<MenuItem> item(new MenuItem());
    return item->initWithCallback(std::move(callback)) ? item : nullptr;
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(MenuCallback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_) return;
    RefPtr<MenuItem> keep(this); // the callback may remove the item
    if (callback_) {
        MenuCallback cb = callback_; // and may replace its own callback
        cb(this);
    }
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}
void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

// Size 40 × 20 at (100, 50) with a centred anchor gives {80, 40, 40, 20}; scale is not applied
// either.
Rect MenuItem::rect() const {
    const Size& s = getContentSize();
    const Vec2& p = getPosition();
    const Vec2& a = getAnchorPoint();
    return {p.x - s.width * a.x, p.y - s.height * a.y, s.width, s.height};
}

// ---- MenuItemSprite ------------------------------------------------------------------------

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                              MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                              const RefPtr<Node>& disabled, MenuCallback callback) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite());
    return item->initWithNormalSprite(normal, selected, disabled, std::move(callback)) ? item : nullptr;
}

bool MenuItemSprite::initWithNormalSprite(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                          const RefPtr<Node>& disabled, MenuCallback callback) {
    if (!MenuItem::initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The old picture goes with cleanup, since it is being dropped. The new one is first taken from
// any parent it has, because addChild() refuses a node with a parent, and without cleanup, so its
// actions survive the move.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image, int z) {
    if (slot == image) return;
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (slot) {
        if (slot->getParent()) slot->removeFromParentAndCleanup(false);
        slot->setAnchorPoint({0, 0});
        slot->setPosition(Vec2{0, 0});
        addChild(slot, z);
    }
}

void MenuItemSprite::setNormalImage(const RefPtr<Node>& image) {
    replaceImage(normal_, image, 0);
    // Only the normal picture sets the touch area; clearing it leaves the previous size in place.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(const RefPtr<Node>& image) {
    replaceImage(selected_image_, image, 0);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(const RefPtr<Node>& image) {
    replaceImage(disabled_, image, 0);
    updateImagesVisibility();
}

// Disabled wins over selected: a disabled item without a disabled picture shows the normal one
// even while selected. Run this after each change of state or picture, since new pictures arrive
// with their own visibility.
void MenuItemSprite::updateImagesVisibility() {
    Node* show = normal_.get();
    if (!enabled_ && disabled_)
        show = disabled_.get();
    else if (enabled_ && selected_ && selected_image_)
        show = selected_image_.get();
    for (Node* n : {normal_.get(), selected_image_.get(), disabled_.get()})
        if (n) n->setVisible(n == show);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// ---- MenuItemToggle ------------------------------------------------------------------------

RefPtr<MenuItemToggle> MenuItemToggle::create(MenuCallback callback,
                                              const std::vector<RefPtr<MenuItem>>& items) {
    RefPtr<MenuItemToggle> t(new MenuItemToggle());
    return t->initWithItems(std::move(callback), items) ? t : nullptr;
}

bool MenuItemToggle::initWithItems(MenuCallback callback, const std::vector<RefPtr<MenuItem>>& items) {
    if (!MenuItem::initWithCallback(std::move(callback))) return false;
    for (auto& i : items)
        if (i) subItems_.push_back(i);
    selectedIndex_ = subItems_.size(); // forces the first setSelectedIndex to show
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(const RefPtr<MenuItem>& item) {
    if (!item) return;
    subItems_.push_back(item);
    if (subItems_.size() == 1) {
        // The first sub-item added to an empty toggle is shown at once; later ones wait for their
        // turn.
        selectedIndex_ = 1;
        setSelectedIndex(0);
    }
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= subItems_.size()) return;
    if (index == selectedIndex_ && shown_) return;
    selectedIndex_ = index;
    // Removed without cleanup, so the sub-item keeps its actions and schedules for when it comes
    // round again.
    if (shown_) removeChild(shown_.get(), false);
    shown_ = subItems_[index];
    if (shown_->getParent()) shown_->removeFromParentAndCleanup(false);
    addChild(shown_, 0);
    Size s = shown_->getContentSize();
    setContentSize(s);
    // Centring suits the (0.5, 0.5) anchor that MenuItem gives itself, so the sub-item exactly
    // fills the toggle's content rect.
    shown_->setPosition(Vec2{s.width / 2, s.height / 2});
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Wraps round: with three sub-items, index 2 goes to (2 + 1) % 3 = 0. The step comes before
    // the callback, which therefore reads the new index. The sub-items' own callbacks are not run.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % subItems_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (auto* i = getSelectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (auto* i = getSelectedItem()) i->unselected();
}

// Hidden sub-items are set too, so that whichever is shown next already matches the toggle.
void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& i : subItems_)
        i->setEnabled(enabled);
}

} // namespace engine
