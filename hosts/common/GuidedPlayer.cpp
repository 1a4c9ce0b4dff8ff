#include "hosts/common/GuidedPlayer.h"

#include "shared/SceneName.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/common/ScriptRunner.h"
#include "hosts/common/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <set>

namespace host {

namespace {

constexpr const char* kMark = "Indication2.png";
constexpr const char* kPopupClose = "Injury_Borad_Close.png";
constexpr long kSampleFrames = 3;

bool isHand(const std::string& picture) {
    return picture == "Common_Indication_Hand.png" || picture == "Indication_Hand.png";
}

// The hand pictures point up-left: the fingertip sits near their top-left corner.
engine::Vec2 fingertip(const engine::Node& hand) {
    const engine::Size& s = hand.getContentSize();
    return hand.convertToWorldSpace({s.width * 0.17f, s.height * 0.83f});
}

// Drawn now: in the running scene, visible all the way up and not transparent.
bool drawnNow(const engine::Node& node) {
    engine::Director* d = engine::Director::current();
    if (d == nullptr || node.getDisplayedOpacity() == 0) return false;
    const engine::Node* n = &node;
    for (; n->getParent() != nullptr; n = n->getParent())
        if (!n->isVisible()) return false;
    return n == d->getRunningScene();
}

// A finger stays on the glass: the game sees one beyond the edge at the edge.
engine::Vec2 onGlass(engine::Vec2 p) {
    const engine::Size win = engine::Director::current()->getWinSize();
    return {std::clamp(p.x, 0.0f, win.width), std::clamp(p.y, 0.0f, win.height)};
}

std::string pointText(engine::Vec2 p) {
    char s[48];
    std::snprintf(s, sizeof s, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return s;
}

} // namespace

struct GuidedPlayer::Track {
    Drawn last;
    std::vector<int> seenAt;           // sample numbers
    std::vector<engine::Vec2> centres; // of the box, one per sighting
    std::vector<float> sizes;          // box width + height, one per sighting
    std::vector<engine::Vec2> tips;    // hand pictures: the fingertip, one per sighting
};

namespace {

// The stroke a moving hint hand draws: its two ends, in the order the hand moves.
struct Stroke {
    engine::Vec2 from, to;
};

struct Situation {
    bool rowPulses = false;
    std::optional<engine::Vec2> popupClose;
    std::optional<engine::Vec2> blink;
    engine::Vec2 blinkFrom; // the blinking hand's middle: it points from there through its tip
    std::optional<Stroke> stroke;
    std::vector<engine::Vec2> marks;
    std::optional<engine::Vec2> handTip; // the bobbing hand's fingertip
    std::vector<Drawn> pulsing;          // shelf icons (and the like) that pulse, not in the row
    std::vector<std::string> cards;      // step cards (pictures jumping in the corner)
    std::vector<Drawn> lastDrawn;
};

float spread(const std::vector<float>& v, size_t from, size_t to) {
    if (to <= from + 1) return 0;
    const auto [lo, hi] =
        std::minmax_element(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to));
    return *hi - *lo;
}

float widest(const std::vector<engine::Vec2>& points) {
    float best = 0;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            best = std::max(best, points[i].distance(points[j]));
    return best;
}

// The two ends of the stroke the tips travel along, oriented by the way they mostly move (a one-way
// stroke jumps back to its start: that jump is the one long step, left out).
std::optional<Stroke> strokeOf(const std::vector<engine::Vec2>& tips) {
    if (tips.size() < 4 || widest(tips) < 30) return std::nullopt;
    size_t a = 0, b = 1;
    float best = -1;
    for (size_t i = 0; i < tips.size(); ++i)
        for (size_t j = i + 1; j < tips.size(); ++j)
            if (float d = tips[i].distance(tips[j]); d > best) best = d, a = i, b = j;
    engine::Vec2 from = tips[a], to = tips[b];
    const engine::Vec2 axis = (to - from) / best;
    float along = 0;
    for (size_t i = 1; i < tips.size(); ++i) {
        const engine::Vec2 step = tips[i] - tips[i - 1];
        if (step.length() > best * 0.5f) continue;
        along += step.x * axis.x + step.y * axis.y;
    }
    if (along < 0) std::swap(from, to);
    return Stroke{from, to};
}

} // namespace

GuidedPlayer::GuidedPlayer(ScriptRunner& runner, double budgetSeconds, Trace* trace)
    : runner_(runner), budget_(budgetSeconds), trace_(trace) {}

void GuidedPlayer::say(const std::string& what) {
    if (trace_) trace_->write("guided", what);
}

bool GuidedPlayer::frames(long n) {
    if (n <= 0) return true;
    Script s;
    Command c;
    c.kind = CommandKind::Frames;
    c.frames = n;
    s.commands.push_back(c);
    const int64_t before = runner_.frames();
    runner_.run(s);
    return runner_.frames() - before == n;
}

void GuidedPlayer::touch(CommandKind kind, engine::Vec2 p) {
    Script s;
    Command c;
    c.kind = kind;
    c.x = p.x;
    c.y = p.y;
    s.commands.push_back(c);
    runner_.run(s);
}

void GuidedPlayer::tap(engine::Vec2 p) {
    touch(CommandKind::Down, p);
    frames(2);
    touch(CommandKind::Up, p);
}

double GuidedPlayer::elapsed() const {
    return static_cast<double>(runner_.frames() - startFrame_) / 60.0;
}

void GuidedPlayer::noteScreen() {
    const std::string name = runningSceneName();
    if (name.empty() || engine::Director::current()->isInTransition()) return;
    if (outcome_.screens.empty() || outcome_.screens.back() != name) outcome_.screens.push_back(name);
}

GuidedPlayer::Watch GuidedPlayer::watch(double seconds) {
    Watch w;
    std::map<const engine::Node*, size_t> index;
    const long samples = std::max(2L, static_cast<long>(std::lround(seconds * 60 / kSampleFrames)));
    for (long i = 0; i < samples; ++i) {
        if (i > 0 && !frames(kSampleFrames)) break;
        for (Drawn& d : lookAtScreen()) {
            auto [it, fresh] = index.try_emplace(d.node.get(), w.tracks.size());
            if (fresh) w.tracks.emplace_back();
            Track& t = w.tracks[it->second];
            t.seenAt.push_back(static_cast<int>(i));
            t.centres.push_back({d.box.midX(), d.box.midY()});
            t.sizes.push_back(d.box.size.width + d.box.size.height);
            if (isHand(d.picture)) t.tips.push_back(fingertip(*d.node));
            t.last = std::move(d);
        }
        w.samples = static_cast<int>(i) + 1;
    }
    return w;
}

namespace {

constexpr int kRubFrames = 300; // rubbing on where the marks were
constexpr int kAimFrames = 90;  // rubbing one part of the tool round a mark

// Circles round a point, wider and narrower between two radii, once every `period` frames.
engine::Vec2 rubOffset(int frame, float inner, float outer, int period) {
    const float angle = static_cast<float>(frame) * 0.35f;
    const float wave = (1 - std::cos(static_cast<float>(frame) * 2 * std::numbers::pi_v<float> /
                                     static_cast<float>(period))) /
                       2;
    return engine::Vec2{std::cos(angle), std::sin(angle)} * (inner + (outer - inner) * wave);
}

// A pulse: the picture keeps growing and shrinking in place, in both halves of the watch (a pop-in,
// a squash or a press feedback is over within one half).
bool pulses(const std::vector<int>& seenAt, const std::vector<engine::Vec2>& centres,
            const std::vector<float>& sizes, int samples) {
    if (static_cast<int>(seenAt.size()) < samples * 4 / 5 || widest(centres) > 1.5f) return false;
    const size_t half = sizes.size() / 2;
    const float mean = (sizes.front() + sizes.back()) / 2;
    return spread(sizes, 0, half + 1) > mean * 0.01f && spread(sizes, half, sizes.size()) > mean * 0.01f;
}

} // namespace

GuidedOutcome GuidedPlayer::play() {
    startFrame_ = runner_.frames();
    // Every finger still down is lifted where it is before the play starts.
    const std::map<int, engine::Vec2> down = runner_.fingersDown();
    for (const auto& [id, at] : down) {
        Script s;
        Command c;
        c.kind = CommandKind::Up;
        c.x = at.x;
        c.y = at.y;
        c.id = id;
        s.commands.push_back(c);
        runner_.run(s);
        say("lift finger " + std::to_string(id) + " at " + pointText(at));
    }
    std::set<const engine::Node*> fruitless;
    int sinceCleared = 0;
    while (elapsed() < budget_) {
        if (!frames(1)) break;
        noteScreen();
        if (engine::Director::current()->isInTransition()) {
            frames(10);
            continue;
        }
        if (!showsSettingsRow()) {
            lastSeen_ = "no settings row: not a treatment scene";
            break;
        }
        const Watch w = watch(1.0);
        Situation s;
        for (const Track& t : w.tracks) {
            const bool now = !t.seenAt.empty() && t.seenAt.back() == w.samples - 1;
            const Drawn& d = t.last;
            if (std::getenv("GUIDED_DEBUG") && d.inSettingsRow) {
                std::string line = d.picture + " seen " + std::to_string(t.seenAt.size()) + "/" +
                                   std::to_string(w.samples) + " spread " +
                                   std::to_string(widest(t.centres)) + " sizes";
                for (float z : t.sizes)
                    line += " " + std::to_string(static_cast<int>(z));
                say(line);
            }
            if (pulses(t.seenAt, t.centres, t.sizes, w.samples)) {
                if (d.inSettingsRow)
                    s.rowPulses = true;
                else if (!isHand(d.picture) && d.picture != kMark)
                    s.pulsing.push_back(d);
            }
            if (d.inSettingsRow) continue;
            // The button's middle as drawn: its picture's anchor is a corner, which a squeezed
            // layer leaves a hair outside the button.
            if (now && d.picture == kPopupClose) s.popupClose = engine::Vec2{d.box.midX(), d.box.midY()};
            if (now && d.picture == kMark && d.box.size.width > 3) s.marks.push_back(d.centre);
            if (isHand(d.picture)) {
                if (d.onSceneLayer) {
                    if (now) s.handTip = t.tips.back();
                } else if (auto stroke = strokeOf(t.tips)) {
                    s.stroke = stroke;
                } else if (!t.tips.empty()) {
                    s.blink = t.tips.back();
                    s.blinkFrom = {d.box.midX(), d.box.midY()};
                }
            }
            // Step cards jump in place in the top-right corner while a tool is in hand.
            if (now && d.centre.x > 600 && d.centre.y > 780 && widest(t.centres) > 1.5f)
                s.cards.push_back(d.picture);
        }
        if (!w.tracks.empty()) {
            lastSeen_ = std::to_string(s.pulsing.size()) + " pulsing";
            for (const Drawn& p : s.pulsing)
                lastSeen_ += " " + p.picture + pointText(p.centre);
            lastSeen_ += "; " + std::to_string(s.marks.size()) + " marks";
            for (engine::Vec2 m : s.marks)
                lastSeen_ += " " + pointText(m);
            lastSeen_ += s.handTip ? "; hand at " + pointText(*s.handTip) : "; no hand";
            if (s.stroke)
                lastSeen_ += "; stroke " + pointText(s.stroke->from) + "-" + pointText(s.stroke->to);
            if (s.blink) lastSeen_ += "; blink at " + pointText(*s.blink);
            for (const std::string& c : s.cards)
                lastSeen_ += "; card " + c;
        }
        if (s.rowPulses) {
            say("the settings row pulses: the phase is over");
            outcome_.finished = true;
            break;
        }
        if (s.popupClose) {
            say("close the board at " + pointText(*s.popupClose));
            tap(*s.popupClose);
            frames(30);
            continue;
        }
        if (s.blink) {
            // Under the fingertip first; when that does nothing, what the finger points at.
            const std::optional<engine::Vec2> pointed =
                ++blinkTries_ % 2 == 0 ? pointedAt(*s.blink, s.blinkFrom) : std::nullopt;
            say((pointed ? "tap what the blinking hand points at, " : "tap the blinking hand at ") +
                pointText(pointed.value_or(*s.blink)));
            tap(pointed.value_or(*s.blink));
            frames(20);
            continue;
        }
        blinkTries_ = 0;
        if (s.stroke) {
            // Drawn where the hand runs; when that changes nothing, the tool last carried (a pencil
            // left on its line) is taken and moved the way the hand shows.
            const engine::Node* carried = lastCarried_.get();
            if (++strokeTries_ % 2 == 0 && carried != nullptr && drawnNow(*carried)) {
                const engine::Size& size = carried->getContentSize();
                const engine::Rect box =
                    carried->nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
                const engine::Vec2 at{box.midX(), box.midY()};
                say("take the tool left at " + pointText(at) + " the way of the stroke");
                engine::Vec2 finger = at;
                touch(CommandKind::Down, finger);
                frames(2);
                drawWay(finger, s.stroke->to - s.stroke->from, 3, {});
                touch(CommandKind::Up, finger);
            } else {
                say("draw the stroke " + pointText(s.stroke->from) + " to " + pointText(s.stroke->to));
                engine::Vec2 finger = s.stroke->from;
                touch(CommandKind::Down, finger);
                drawWay(finger, s.stroke->to - s.stroke->from, 1, {});
                touch(CommandKind::Up, finger);
            }
            frames(2);
            continue;
        }
        strokeTries_ = 0;
        // A mark with a pulsing icon beside it and nothing in hand (a tool let go by another finger):
        // when tapping the mark did nothing, the icon is pressed, as a child would.
        if (!s.marks.empty() && (s.pulsing.empty() || ++markTries_ % 2 == 1)) {
            say("tap the mark at " + pointText(s.marks.front()));
            tap(s.marks.front());
            frames(30);
            continue;
        }
        if (s.marks.empty()) markTries_ = 0;
        if (++sinceCleared > 4) {
            fruitless.clear();
            sinceCleared = 0;
        }
        // The icon the hand points at first, then the other pulsing ones.
        if (s.handTip) {
            const engine::Vec2 tip = *s.handTip;
            std::stable_sort(s.pulsing.begin(), s.pulsing.end(), [tip](const Drawn& a, const Drawn& b) {
                return a.centre.distance(tip) < b.centre.distance(tip);
            });
        }
        bool acted = false;
        for (const Drawn& icon : s.pulsing) {
            if (fruitless.count(icon.node.get()) != 0) continue;
            say("press the pulsing " + icon.picture + " at " + pointText(icon.centre));
            if (tryTool(icon.centre)) {
                acted = true;
                fruitless.clear();
                break;
            }
            fruitless.insert(icon.node.get());
        }
        if (acted) continue;
        if (s.handTip) {
            // Nothing pulses: the picture under the hand's finger (the tool it points at).
            const engine::Vec2 tip = *s.handTip;
            const std::vector<Drawn> drawn = lookAtScreen();
            const Drawn* best = nullptr;
            for (const Drawn& d : drawn) {
                if (!d.onSceneLayer || isHand(d.picture) || d.box.size.width > 400 ||
                    fruitless.count(d.node.get()))
                    continue;
                if (d.centre.distance(tip) > 120) continue;
                if (best == nullptr || d.centre.distance(tip) < best->centre.distance(tip)) best = &d;
            }
            if (best != nullptr) {
                const auto node = best->node;
                say("press " + best->picture + " under the hand");
                if (tryTool(best->centre)) continue;
                fruitless.insert(node.get());
            }
        }
        frames(30);
    }
    noteScreen();
    outcome_.seconds = elapsed();
    outcome_.scene = runningSceneName();
    if (!outcome_.finished) outcome_.lastSeen = lastSeen_;
    return outcome_;
}

std::optional<engine::Vec2> GuidedPlayer::pointedAt(engine::Vec2 tip, engine::Vec2 from) const {
    const engine::Vec2 way = tip - from;
    const float length = way.length();
    if (length < 1) return std::nullopt;
    const engine::Vec2 dir = way / length;
    std::optional<engine::Vec2> best;
    float bestDistance = 160;
    for (const Drawn& d : lookAtScreen()) {
        if (isHand(d.picture) || d.picture == kMark || d.inSettingsRow || d.box.size.width > 300) continue;
        const engine::Vec2 c{d.box.midX(), d.box.midY()};
        const engine::Vec2 to = c - tip;
        if (to.x * dir.x + to.y * dir.y < 0 || d.box.containsPoint(tip)) continue;
        if (const float distance = to.length(); distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

bool GuidedPlayer::follows(Hold& hold, engine::Vec2 finger) const {
    if (hold.node == nullptr || !drawnNow(*hold.node)) return false;
    const engine::Vec2 at = hold.node->convertToWorldSpace(hold.node->getAnchorPointInPoints());
    if (at.distance(finger + hold.offset) < 2.5f) {
        hold.regripped = false;
        return true;
    }
    // A tool may take the finger at a new offset once (a tube held higher above the shelf): it
    // still follows if it keeps that offset in the next frame.
    if (hold.regripped) return false;
    hold.regripped = true;
    hold.offset = at - finger;
    return true;
}

std::vector<engine::Vec2> GuidedPlayer::marksNow() {
    std::vector<engine::Vec2> marks;
    for (const Drawn& d : lookAtScreen())
        if (d.picture == kMark && !d.inSettingsRow && d.box.size.width > 3) marks.push_back(d.centre);
    return marks;
}

bool GuidedPlayer::tryTool(engine::Vec2 at) {
    // Press, and see what follows the finger over two small moves.
    engine::Vec2 finger = at;
    touch(CommandKind::Down, finger);
    frames(2);
    const engine::Vec2 step{6, 4};
    finger += step;
    touch(CommandKind::Move, finger);
    frames(1);
    std::map<const engine::Node*, engine::Vec2> before;
    for (const Drawn& d : lookAtScreen())
        before[d.node.get()] = d.centre;
    finger += step;
    touch(CommandKind::Move, finger);
    frames(1);
    std::vector<Drawn> followers;
    for (Drawn& d : lookAtScreen()) {
        auto it = before.find(d.node.get());
        if (it == before.end() || isHand(d.picture) || d.picture == kMark) continue;
        if ((d.centre - it->second - step).length() > 0.75f) continue;
        followers.push_back(std::move(d));
    }
    // The smaller pieces first: the tip, the beam, the blade are what work.
    std::stable_sort(followers.begin(), followers.end(), [](const Drawn& a, const Drawn& b) {
        return a.box.size.width * a.box.size.height < b.box.size.width * b.box.size.height;
    });
    if (followers.size() > 3) followers.resize(3);
    // The round mark may come after a moment.
    frames(15);
    if (!followers.empty() && !marksNow().empty()) {
        for (const Drawn& follower : followers) {
            say(follower.picture + " follows; onto the marks");
            lastCarried_ = follower.node;
            const Work work = workMarks(follower, finger);
            if (work != Work::NoProgress) break;
        }
        touch(CommandKind::Up, finger);
        frames(2);
        return true;
    }
    // No mark: the hint hand may show where to draw with the finger held; what follows the finger
    // goes along the stroke, or, when nothing does, the finger draws its way.
    const Watch held = watch(1.2);
    for (const Track& t : held.tracks)
        if (isHand(t.last.picture) && !t.last.onSceneLayer && !t.last.inSettingsRow)
            if (auto stroke = strokeOf(t.tips)) {
                // The hand's way from where the finger is (a lamp pulled over); then the tool onto
                // the stroke and along it (a swab along a line).
                say("held, the way of the stroke " + pointText(stroke->from) + " to " +
                    pointText(stroke->to));
                const engine::Vec2 way = stroke->to - stroke->from;
                Hold hold;
                if (!followers.empty()) {
                    hold = {followers.back().node.get(), followers.back().centre - finger};
                    lastCarried_ = followers.back().node;
                }
                const bool stays = drawWay(finger, way, 1, hold);
                if (!stays && follows(hold, finger)) {
                    say("along the stroke");
                    // Set down on the way there (caught by the line's start): the finger draws on,
                    // a little past the hand's end as a child's finger goes.
                    if (moveHeld(hold, finger, stroke->from))
                        drawWay(finger, way, 3, hold);
                    else
                        drawWay(finger, way * 1.25f, 1, {});
                }
                touch(CommandKind::Up, finger);
                frames(2);
                return true;
            }
    say(!followers.empty() ? followers.front().picture + " follows, but no mark or stroke shows: put back"
                           : "nothing follows: let go");
    touch(CommandKind::Up, finger);
    frames(2);
    return false;
}

namespace {

// Where on a tool's picture its work may be done: the middle, the corners (a needle, a blade tip),
// the middles of the edges. In the picture's own space.
std::vector<engine::Vec2> aimPoints(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    std::vector<engine::Vec2> points = {{s.width / 2, s.height / 2}};
    for (float fx : {0.0f, 0.5f, 1.0f})
        for (float fy : {0.0f, 0.5f, 1.0f})
            if (fx != 0.5f || fy != 0.5f) points.push_back({s.width * fx, s.height * fy});
    return points;
}

} // namespace

bool GuidedPlayer::moveHeld(Hold& hold, engine::Vec2& finger, engine::Vec2 toolGoal) {
    // In steps of at most 12 points; the finger's goal follows the tool's offset, which may change.
    for (int i = 0; i < 120; ++i) {
        const engine::Vec2 goal = toolGoal - hold.offset;
        const engine::Vec2 way = goal - finger;
        if (way.length() < 0.5f) return true;
        const engine::Vec2 next = onGlass(way.length() <= 12 ? goal : finger + way * (12 / way.length()));
        if (next.distance(finger) < 0.5f) return true; // as near as the glass allows
        finger = next;
        touch(CommandKind::Move, finger);
        frames(1);
        if (!follows(hold, finger)) return false;
    }
    return true;
}

GuidedPlayer::Work GuidedPlayer::workMarks(const Drawn& follower, engine::Vec2& finger) {
    const engine::Node* node = follower.node.get();
    Hold hold{node, follower.centre - finger};
    const std::vector<engine::Vec2> aims = aimPoints(*node);
    bool progressed = false;
    engine::Vec2 toolGoal = follower.centre;
    for (size_t aim = 0; aim < aims.size();) {
        const std::vector<engine::Vec2> marks = marksNow();
        if (marks.empty()) break;
        // The part aimed with, from the tool's anchor.
        const engine::Vec2 anchor = node->convertToWorldSpace(node->getAnchorPointInPoints());
        const engine::Vec2 part = node->convertToWorldSpace(aims[aim]) - anchor;
        const engine::Vec2 here = anchor + part;
        const engine::Vec2 mark =
            *std::min_element(marks.begin(), marks.end(), [here](engine::Vec2 a, engine::Vec2 b) {
                return a.distance(here) < b.distance(here);
            });
        toolGoal = mark - part;
        if (!moveHeld(hold, finger, toolGoal)) {
            say("it stays on the way");
            return Work::Done;
        }
        // Rub round the mark until it goes or the tool stays; then the next part of the tool.
        bool gone = false;
        for (int t = 0; t < kAimFrames && !gone; ++t) {
            finger = toolGoal - hold.offset + rubOffset(t, 4, 24, 60);
            touch(CommandKind::Move, finger);
            frames(1);
            if (!follows(hold, finger)) {
                say("it stays after " + std::to_string(t) + " frames of rubbing");
                return Work::Done;
            }
            if (t % 6 == 5) {
                gone = true;
                for (engine::Vec2 m : marksNow())
                    if (m.distance(mark) < 4) gone = false;
            }
        }
        if (gone)
            progressed = true;
        else
            ++aim;
    }
    if (!progressed) return Work::NoProgress;
    // No mark left: the work may still want rubbing where the last one was.
    for (int t = 0; t < kRubFrames; ++t) {
        finger = toolGoal - hold.offset + rubOffset(t, 6, 60, 180);
        touch(CommandKind::Move, finger);
        frames(1);
        if (!follows(hold, finger)) {
            say("it stays after " + std::to_string(t) + " more frames of rubbing");
            return Work::Done;
        }
    }
    return Work::Progress;
}

bool GuidedPlayer::drawWay(engine::Vec2& finger, engine::Vec2 way, int passes, Hold hold) {
    bool stayed = false;
    for (int pass = 0; pass < passes && !(stayed && pass > 0); ++pass) {
        if (pass > 0) {
            for (int i = 1; i <= 15; ++i) {
                finger = onGlass(finger - way * (1.0f / 15));
                touch(CommandKind::Move, finger);
                frames(1);
            }
        }
        const engine::Vec2 start = finger;
        constexpr int kSteps = 60;
        for (int i = 1; i <= kSteps; ++i) {
            finger = onGlass(start + way * (static_cast<float>(i) / kSteps));
            touch(CommandKind::Move, finger);
            frames(1);
            if (hold.node != nullptr && !follows(hold, finger)) {
                // Set down where the stroke goes (a tube on its line): the finger draws on.
                say("it stays on the stroke");
                hold.node = nullptr;
                stayed = true;
            }
        }
    }
    return stayed;
}

std::string formatGuidedOutcome(const GuidedOutcome& o) {
    char head[200];
    std::snprintf(head, sizeof head, "guided: %s %s after %.1f s of game time",
                  o.finished ? "finished the phase on" : "stuck on",
                  o.scene.empty() ? "nothing" : o.scene.c_str(), o.seconds);
    std::string line = head;
    line += "; screens:";
    for (const auto& s : o.screens)
        line += " " + s;
    if (!o.finished && !o.lastSeen.empty()) line += "; last seen: " + o.lastSeen;
    return line;
}

} // namespace host
