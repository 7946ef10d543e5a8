/*
 * Flies actor patterns tick by tick the way the pattern interpreter steps them, and throws
 * SourceError at the source line of whatever a flight proves wrong. walkPatterns makes one Walker
 * and runs walk for each carrier of the drop table and then for every course spawn. It ends with
 * checkFireWindows, which judges the fire commands over all flights together. Each walk resets the
 * tick budget and the set of restarts entered. fly then runs the body and every branch, restart
 * and child it opens, calling drift, observe and the command switch each tick. Drops already
 * launched and fire commands already seen stay recorded across spawns.
 */
#include "tools/databuilder/ActorWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "tools/databuilder/PatternFlow.h"

namespace tools {

namespace {

// Types 50..89 count as bosses and 90 upward as items in every range test below; a boss is never
// removed for distance.
constexpr int kFirstBoss = 50;
constexpr int kFirstItem = 90;
constexpr int kCarrierType = 24;
constexpr int kSlowingBossStage = 3;
constexpr std::size_t kSlowingBossParts = 8;
constexpr int kSideCamera = 1;          // the camera-mode attribute of a path step in the side view
constexpr int kRestartsPerPattern = 2;  // a flight enters a pattern by restart at most this often: loops end there
constexpr int kDropSampleTicks = 20;    // a carrier is shot down in the walk every this many ticks of its flight
// A yaw unit is a tenth of a degree: 3600 units make a full turn, so 900 is a quarter turn.
constexpr double kTenthsToRadians = 3.14159265358979 / 1800.0;

// Where a carrier's death leaves its item: the carrier patterns and the item type and pattern each drops.
struct Drop {
    int carrierPattern;
    int itemType;
    int itemPattern;
};
// A carrier pattern in two rows drops both items. walkPatterns also flies each row as its own
// carrier spawn.
constexpr Drop kDrops[] = {{35, 92, 34},  {36, 92, 34},  {37, 92, 34},  {154, 90, 157}, {154, 91, 158},
                           {155, 90, 157}, {155, 91, 158}, {199, 90, 157}, {199, 91, 158}};

struct Vec {
    float x = 0, y = 0, z = 0;
};

// Rotates v about the vertical axis by angle tenths of a degree and leaves y alone. For angle 900,
// c = 0 and s = 1, so (1, 0, 0) becomes (0, 0, -1).
Vec turned(Vec v, int angle)
{
    const double a = angle * kTenthsToRadians;
    const double c = std::cos(a), s = std::sin(a);
    return {static_cast<float>(v.x * c + v.z * s), v.y, static_cast<float>(v.z * c - v.x * s)};
}

// One actor in flight: course coordinates relative to the camera's course position (z = 0 at 2 × current step, y
// above the path).
struct Body {
    int type = 0;
    int pattern = 0;
    int step = 0;
    int age = 0;
    // start and startYaw are the origin and turn the pattern's points are laid out from; drift and
    // anchoring move start, so the whole rest of the flight shifts with it.
    Vec start;
    int startYaw = 0;
    Vec position;
    int yaw = 0;
    // Ticks left of a course hold; while it runs, the camera's course step does not advance.
    int hold = 0;
    int word = 0;          // the movement word
    float courseStep = 0;  // the camera's course step
    float heightBase = 0;  // the path height that y is measured from
    // Set by observe once an item or carrier comes within the ships' reach; finish fails the
    // flight if it never was.
    bool reached = false;
    int origin = 0;  // the pattern the flight began with
    std::string cause;
    // How often a restart has entered each target pattern in this flight. Every branch gets a
    // copy, so each branch keeps its own counts.
    std::array<std::uint8_t, kPatterns> restarts {};
};

class Walker {
public:
    explicit Walker(const ActorSet& set) : set_(set) {}

    void walk(const WalkSpawn& spawn);
    void checkFireWindows() const;

private:
    [[noreturn]] static void fail(const std::string& file, int line, const std::string& message)
    {
        throw SourceError(file, line, message);
    }
    const PatternSource& pattern(int n) const { return set_.patterns[n]; }
    // Commands sit on every tenth point, so point 37 reads state 3; past the last state the result
    // is null.
    const PointStateSource* commandAt(const Body& b) const
    {
        const std::size_t state = static_cast<std::size_t>(b.step / kPointsPerState);
        const PatternSource& p = pattern(b.pattern);
        return state < p.states.size() ? &p.states[state] : nullptr;
    }

    void fly(Body body, int depth);
    void observe(Body& b, const Vec& previous);
    void finish(const Body& b) const;
    void checkFireGroups(const Body& b, const PointStateSource& s) const;
    void launch(const Body& parent, int type, int patternIndex, Vec at, int yaw, const std::string& cause, int depth);
    bool sideView(float courseStep) const;
    float aboveShips(const Body& b) const;
    void drift(Body& b) const;

    const ActorSet& set_;
    // walk sets both pointers for the spawn in flight, and sideView and aboveShips read them. A
    // null course_ means a level path.
    const std::vector<std::pair<int, int>>* sideViews_ = nullptr;
    const CourseSource* course_ = nullptr;
    // Ticks left for the current spawn over all its branches and children; fly stops once it goes
    // negative and walk then fails the spawn.
    int budget_ = 0;
    // Fire commands met in flight, by pattern and state: whether one ever ran inside the firing window, and the first
    // flight that met it.
    struct FireSeen {
        bool window = false;
        std::string cause;
    };
    // Kept across all spawns, so a fire command passes checkFireWindows if any flight of any spawn
    // ran it inside the window.
    std::map<std::pair<int, int>, FireSeen> fires_;
    // Drops already launched, keyed by item pattern, carrier pattern, point and the carrier's x
    // and y in 8-unit cells. The set is kept across spawns.
    std::set<std::tuple<int, int, int, int, int>> drops_;
    std::set<std::tuple<int, int, int, int, int, int>> entered_;  // restarts flown for the current spawn
};

// Only parts of the program's group (or of group 0) fire: a program no part of the flying type takes fires nothing.
void Walker::checkFireGroups(const Body& b, const PointStateSource& s) const
{
    const ActorTypeSource& type = set_.types[b.type];
    for (int k = 0; k < 3; ++k) {
        for (const int program : {static_cast<int>(s.params[k]), twoPlayerProgram(s.params[k])}) {
            if (program <= 0 || program > kFirePrograms)
                continue;
            const int group = (program - 1) / 5 + 1;
            bool fires = false;
            for (const PartSource& part : type.parts)
                fires = fires || part.fireGroup == 0 || part.fireGroup == group;
            if (!fires)
                fail(pattern(b.pattern).file, s.line,
                     "actor type " + std::to_string(b.type) + " (" + b.cause + ") has no part in fire group " +
                         std::to_string(group) + " for program " + std::to_string(program));
        }
    }
}

void Walker::walk(const WalkSpawn& spawn)
{
    const std::string where = spawn.file + ":" + std::to_string(spawn.line);
    if (spawn.type < 0 || spawn.type >= kActorTypes || !set_.types[spawn.type].line)
        fail(spawn.file, spawn.line, "actor type " + std::to_string(spawn.type) + " is not defined");
    if (spawn.pattern < 0 || spawn.pattern >= kPatterns || !pattern(spawn.pattern).line)
        fail(spawn.file, spawn.line, "pattern " + std::to_string(spawn.pattern) + " is not defined");
    if (spawn.type >= kFirstBoss && spawn.type < kFirstItem) {
        checkEndlessLoop(set_, spawn.pattern, "the boss (type " + std::to_string(spawn.type) + " at " + where + ")");
        // On this stage the boss's parts 1..7 slow the course as they break.
        if (spawn.stage == kSlowingBossStage && set_.types[spawn.type].parts.size() < kSlowingBossParts)
            fail(spawn.file, spawn.line,
                 "the boss of stage 3 (type " + std::to_string(spawn.type) + ") slows the course as its parts 1..7 "
                 "break: it needs at least 8 parts");
    }
    // Per-spawn state: a fresh tick budget, no restarts entered, and the spawn's side views and
    // course.
    budget_ = kWalkTickBudget;
    entered_.clear();
    sideViews_ = &spawn.sideViews;
    course_ = spawn.course.get();
    Body b;
    b.type = spawn.type;
    b.pattern = b.origin = spawn.pattern;
    // The actor starts kSpawnAheadZ ahead, with courseStep half that behind its step, so z = 0
    // falls at 2 × courseStep. For step 5000, courseStep is 4004 and 2 × 4004 + 1992 = 10000 = 2 ×
    // 5000.
    b.start = {spawn.x, spawn.y, kSpawnAheadZ};
    b.startYaw = spawn.yaw;
    b.courseStep = static_cast<float>(spawn.step) - kSpawnAheadZ / 2;
    b.heightBase = course_ ? course_->pathHeightAt(spawn.step) : 0;
    b.cause = "spawned at " + where;
    fly(std::move(b), 0);
    // fly returns early once the budget runs out, so the failure is raised here at the spawn's own
    // line.
    if (budget_ < 0)
        fail(spawn.file, spawn.line,
             "the flight of pattern " + std::to_string(spawn.pattern) + " branches into more than " +
                 std::to_string(kWalkTickBudget) + " ticks of flying: too many ways to check");
}

// The actor's height over the ships' middle: the path height at the camera's step.
float Walker::aboveShips(const Body& b) const
{
    // With a course, the height is re-based on the path under the camera's current step:
    // heightBase 30, path 50 and y 10 give -10. Without one, heightBase cancels and y itself is
    // the height.
    const float path = course_ ? course_->pathHeightAt(static_cast<std::int32_t>(b.courseStep)) : b.heightBase;
    return b.position.y + b.heightBase - path;
}

// The follow digits of the movement word drift the actor toward the ship it watches. That ship may be anywhere in the
// flight box, so the walk drifts it only until it is inside the box: all the walk can be sure of.
void Walker::drift(Body& b) const
{
    // The thousands digit sets the speed across and the hundreds digit the speed in height, 0.4
    // per digit: word 2300 gives 0.8 and 1.2. A negative word gives 0 for both, because max clamps
    // the signed results of / and %.
    const float stepX = static_cast<float>(std::max(b.word / 1000, 0)) * 0.4f;
    const float stepY = static_cast<float>(std::max(b.word % 1000 / 100, 0)) * 0.4f;
    const float outX = std::fabs(b.position.x) - kReachX;
    if (stepX > 0 && outX > 0) {
        // Moves toward the middle by the step or the overshoot, whichever is smaller, so the actor
        // stops at the box edge and does not cross it.
        const float d = std::copysign(std::min(stepX, outX), -b.position.x);
        b.position.x += d;
        // start moves too because fly lays each point out from start again every tick; otherwise
        // the next tick would undo the drift.
        b.start.x += d;
    }
    const float height = aboveShips(b);
    // kReachY is 0, so any height off the ships' level counts as outside, and the actor drifts to
    // that level.
    const float outY = std::fabs(height) - kReachY;
    if (stepY > 0 && outY > 0) {
        const float d = std::copysign(std::min(stepY, outY), -height);
        b.position.y += d;
        b.start.y += d;
    }
}

bool Walker::sideView(float courseStep) const
{
    // Side-view runs include both ends and are compared with the fractional course step.
    for (const auto& [first, last] : *sideViews_)
        if (courseStep >= static_cast<float>(first) && courseStep <= static_cast<float>(last))
            return true;
    return false;
}

void Walker::launch(const Body& parent, int type, int patternIndex, Vec at, int yaw, const std::string& cause,
                    int depth)
{
    // The child takes the parent's camera step and path base, but its age, step and restart counts
    // start at zero and its origin is its own pattern.
    Body b;
    b.courseStep = parent.courseStep;
    b.heightBase = parent.heightBase;
    b.type = type;
    b.pattern = patternIndex;
    b.origin = patternIndex;
    b.start = at;
    b.startYaw = yaw;
    b.cause = cause;
    fly(std::move(b), depth);
}

void Walker::observe(Body& b, const Vec& previous)
{
    const ActorTypeSource& type = set_.types[b.type];
    const Vec& q = b.position;
    const float height = aboveShips(b);
    if (b.type >= kFirstItem) {
        // The pick-up box: the item's explosion size twice plus the ship's radius, on each axis.
        const float pick = type.explosionSize * 2 + kShipRadius;
        // The depth test spans the segment from last tick's z to this one, so an item that jumps
        // through the box between two ticks still counts. With explosion size 3, pick is 11 and
        // the box is |x| ≤ 85, |height| ≤ 11, with z overlapping -72..72.
        const float near = std::min(previous.z, q.z), far = std::max(previous.z, q.z);
        if (std::fabs(q.x) <= kReachX + pick && std::fabs(height) <= kReachY + pick && far >= -kReachZ - pick &&
            near <= kReachZ + pick)
            b.reached = true;
        return;
    }
    if (b.type != kCarrierType)
        return;
    const float r = type.explosionSize;
    // A carrier can be shot only ahead of the camera up to the fire limit, and within the box
    // widened by its explosion size.
    const bool shootable =
        q.z >= 0 && q.z <= kActiveAheadZ && std::fabs(q.x) <= kReachX + r && std::fabs(height) <= kReachY + r;
    if (!shootable)
        return;
    b.reached = true;
    // The carrier is shot down only on every twentieth tick of its age, which bounds the number of
    // item flights.
    if (b.age % kDropSampleTicks != 0)
        return;
    for (const Drop& d : kDrops) {
        if (d.carrierPattern != b.pattern)
            continue;
        // Nearby samples at the same point share an 8-unit cell and so a key; each key launches
        // its item once.
        const auto key = std::make_tuple(d.itemPattern, b.pattern, b.step, static_cast<int>(q.x / 8),
                                         static_cast<int>(q.y / 8));
        if (!drops_.insert(key).second)
            continue;
        // Launched at depth kWalkChildDepth, so whatever the item spawns in turn is not flown.
        launch(b, d.itemType, d.itemPattern, q, b.yaw,
               "dropped by a carrier shot down at point " + std::to_string(b.step) + " of pattern " +
                   std::to_string(b.pattern),
               kWalkChildDepth);
    }
}

void Walker::finish(const Body& b) const
{
    // Failures are reported at the pattern the flight began with, since the body may since have
    // restarted into another one.
    const PatternSource& p = pattern(b.origin);
    if (b.type >= kFirstItem && !b.reached)
        fail(p.file, p.line,
             "the item of pattern " + std::to_string(b.origin) + " (" + b.cause + ") never passes the ships' reach");
    if (b.type == kCarrierType && !b.reached)
        fail(p.file, p.line,
             "the carrier of pattern " + std::to_string(b.origin) + " (" + b.cause +
                 ") never comes where the ships can shoot it");
}

void Walker::fly(Body first, int depth)
{
    // Bodies still to fly: restart branches are pushed and popped last in, first out, while launch
    // flies children at once by recursion.
    std::vector<Body> open;
    open.push_back(std::move(first));
    while (!open.empty()) {
        Body b = std::move(open.back());
        open.pop_back();
        const bool boss = b.type >= kFirstBoss && b.type < kFirstItem;
        bool ended = false;
        while (!ended) {
            // Every tick of every branch and child costs one unit of the shared budget.
            if (--budget_ < 0)
                return;
            const PatternSource& p = pattern(b.pattern);
            if (b.step >= static_cast<int>(p.points.size())) {
                finish(b);
                break;
            }
            // A hold tick still plays the point but leaves the course step where it is.
            const bool halted = b.hold > 0;
            if (halted)
                --b.hold;
            // On the first tick the previous position is the start, so observe's z segment begins
            // there.
            const Vec previous = b.age == 0 ? Vec {b.start.x, b.start.y, b.start.z} : b.position;
            const auto& point = p.points[b.step];
            const Vec offset = turned({point[0], point[1], point[2]}, b.startYaw);
            b.position = {b.start.x + offset.x, b.start.y + offset.y, b.start.z + offset.z};
            b.yaw = static_cast<int>(p.valuesA[b.step]) + b.startYaw;
            // At age 0 the movement word comes from state 0; later commands may change it.
            if (b.age == 0 && !p.states.empty())
                b.word = p.states[0].motionWord;
            // After 15 ticks, a non-boss beyond kRemovalZ in either direction is removed and
            // judged.
            if (b.age > 15 && !boss && std::fabs(b.position.z) > kRemovalZ) {
                finish(b);
                break;
            }
            drift(b);
            observe(b, previous);
            if (b.step % kPointsPerState == 0 && commandAt(b)) {
                const PointStateSource& s = *commandAt(b);
                const std::int16_t* a = s.params;
                switch (commandOf(s.command)) {
                case actors::PatternCommand::Fire: {
                    // While a boss lives the boss view keeps the course camera's limit; the side view's is short.
                    const bool bossMode = boss && b.age > 15;
                    // Outside boss mode the side view shortens the reach ahead; in boss mode z has
                    // no lower bound.
                    const float ahead = !bossMode && sideView(b.courseStep) ? kSideActiveAheadZ : kActiveAheadZ;
                    const bool window = (bossMode || b.position.z >= 0) && b.position.z <= ahead;
                    // Items are not recorded. Every other fire command is keyed by pattern and
                    // state, keeping the first cause and whether any run fell in the window.
                    if (b.type < kFirstItem) {
                        checkFireGroups(b, s);
                        FireSeen& seen = fires_[{b.pattern, b.step / kPointsPerState}];
                        if (seen.cause.empty())
                            seen.cause = "actor type " + std::to_string(b.type) + " " + b.cause;
                        seen.window = seen.window || window;
                    }
                    break;
                }
                case actors::PatternCommand::SpawnChild: {
                    const int parts = static_cast<int>(set_.types[b.type].parts.size());
                    Vec o;
                    Vec from = b.position;
                    if (parts > 1) {
                        // With several parts, a[3] picks the part the child leaves from, with part
                        // 0 when a[3] is out of range. a[1] below 200 is an offset across;
                        // otherwise it is an offset forward, so a[1] = 250 gives (0, a[2], 250).
                        const int q = a[3] < 0 || a[3] >= parts ? 0 : a[3];
                        const float* po = set_.types[b.type].parts[q].offset;
                        const Vec part = turned({po[0], po[1], po[2]}, b.yaw);
                        from = {from.x + part.x, from.y + part.y, from.z + part.z};
                        o = a[1] < 200 ? Vec {float(a[1]), float(a[2]), 0} : Vec {0, float(a[2]), float(a[1])};
                    } else {
                        // A single-part actor takes a[1..3] as the offset itself.
                        o = {float(a[1]), float(a[2]), float(a[3])};
                    }
                    o = turned(o, b.yaw);
                    // The child's type is the child type of pattern a[0]. It is flown at once
                    // while fewer than kWalkChildDepth levels deep; deeper children are skipped.
                    if (depth < kWalkChildDepth)
                        launch(b, pattern(a[0]).childType, a[0], {from.x + o.x, from.y + o.y, from.z + o.z},
                               b.yaw, "spawned at point " + std::to_string(b.step) + " of pattern " +
                                   std::to_string(b.pattern),
                               depth + 1);
                    if (b.type >= kFirstItem)
                        ended = true;  // an item turns into what it spawns
                    break;
                }
                case actors::PatternCommand::Remove:
                    ended = true;
                    break;
                case actors::PatternCommand::HoldCourse:
                    b.hold = kCourseHoldTicks;
                    break;
                case actors::PatternCommand::SetMotion:
                    b.word = a[0];
                    break;
                case actors::PatternCommand::MotionByAge:
                    // a = {100, 2000, 0} sets word 2000 at age 150 and word 0 at age 50.
                    b.word = a[0] < b.age ? a[1] : a[2];
                    break;
                default:
                    break;
                }
                int out[3];
                // An outcome of zero or less, or no outcome at all, means the actor may stay in
                // its pattern; the positive outcomes become distinct restart targets.
                const int n = restartOutcomes(s, out);
                bool stays = n == 0;
                std::vector<int> targets;
                for (int k = 0; k < n; ++k) {
                    if (out[k] <= 0)
                        stays = true;
                    else if (std::find(targets.begin(), targets.end(), out[k]) == targets.end())
                        targets.push_back(out[k]);
                }
                const Body before = b;  // each way starts from the actor as the command found it
                bool moved = false;
                for (int target : targets) {
                    // A flight enters any one target at most twice; restarts beyond that are not
                    // flown, which ends loops.
                    if (before.restarts[target] >= kRestartsPerPattern)
                        continue;
                    Body next = before;
                    ++next.restarts[target];
                    next.pattern = target;
                    next.step = 0;
                    // The new pattern is laid out from where the actor stands and how it faces
                    // now.
                    next.start = next.position;
                    next.startYaw = next.yaw;
                    // A loop that comes back to where it was flown from before repeats that flight.
                    const auto key =
                        std::make_tuple(target, static_cast<int>(next.start.x), static_cast<int>(next.start.y),
                                        static_cast<int>(next.start.z), next.yaw, sideView(next.courseStep) ? 1 : 0);
                    // Keyed per spawn by target, truncated start, yaw and side view, so a restart
                    // already flown from the same place is skipped.
                    if (!entered_.insert(key).second)
                        continue;
                    // If the actor cannot stay, the first new target continues this body. Every
                    // other way, and every way when staying is possible, goes on the stack as a
                    // branch.
                    if (!stays && !moved) {
                        b = std::move(next);
                        moved = true;
                    } else {
                        // A branch flown later: it finishes this tick as the actor would.
                        if (!halted) {
                            next.courseStep += kWalkStepsPerTick;
                            if (pattern(target).anchored)
                                next.start.z -= 2 * kWalkStepsPerTick;
                        }
                        ++next.age;
                        // Point 0 was this tick, so the branch resumes at point 1, as the
                        // continuing body does below.
                        next.step = 1;
                        open.push_back(std::move(next));
                    }
                }
                if (!stays && !moved)
                    ended = true;  // every way leads into a loop already flown
            }
            if (ended) {
                // Only items and carriers are judged on ending; other actors need no check.
                if (b.type >= kFirstItem || b.type == kCarrierType) {
                    // Removed or turned into its child: judged by what it did so far.
                    finish(b);
                }
                break;
            }
            // The camera moves kWalkStepsPerTick steps unless halted. An anchored pattern's start
            // slides back twice that, 16 units a tick, so the actor holds its place on the course:
            // z 100 becomes 84.
            if (!halted) {
                b.courseStep += kWalkStepsPerTick;
                if (pattern(b.pattern).anchored)
                    b.start.z -= 2 * kWalkStepsPerTick;
            }
            ++b.age;
            ++b.step;
        }
    }
}

void Walker::checkFireWindows() const
{
    // Runs once every spawn has flown; the first command never seen in the window fails at its
    // state's line.
    for (const auto& [where, seen] : fires_) {
        if (seen.window)
            continue;
        const PatternSource& p = pattern(where.first);
        fail(p.file, p.states[where.second].line,
             "the fire command never runs inside the firing window (" + seen.cause +
                 "): actors fire from the course position to 2000 ahead, 245 in the side view");
    }
}

}  // namespace

// Scans every path step for runs of the side-view camera: steps 100..199 in the side view give
// (100, 199). A run still open at the last step closes at kLastCommandStep, and an empty path
// gives no runs.
std::vector<std::pair<int, int>> sideViewSteps(const CourseSource& course)
{
    std::vector<std::pair<int, int>> views;
    if (course.path.empty())
        return views;
    int from = -1;
    for (int step = 0; step < kPathSteps; ++step) {
        const bool side = course.path.at(step).camera == kSideCamera;
        if (side && from < 0)
            from = step;
        if (!side && from >= 0) {
            views.push_back({from, step - 1});
            from = -1;
        }
    }
    if (from >= 0)
        views.push_back({from, kLastCommandStep});
    return views;
}

void walkPatterns(const ActorSet& set, const std::vector<WalkSpawn>& spawns)
{
    Walker walker(set);
    checkPatternCommands(set);
    // The carriers the game's code names are flown even without a course, so their drops are always checked.
    for (const Drop& d : kDrops) {
        // A carrier spawn keeps x, y, yaw and step 0, with no course and stage -1, so its height
        // is y itself and it never sees the side view. Rows sharing a carrier pattern fly it
        // again, but drops_ skips items already launched from the same cells.
        WalkSpawn carrier;
        carrier.file = set.patterns[d.carrierPattern].file;
        carrier.line = set.patterns[d.carrierPattern].line;
        carrier.type = kCarrierType;
        carrier.pattern = d.carrierPattern;
        // Skipped when the carrier pattern or the carrier type is undefined.
        if (carrier.line && set.types[kCarrierType].line)
            walker.walk(carrier);
    }
    for (const WalkSpawn& spawn : spawns)
        walker.walk(spawn);
    walker.checkFireWindows();
}

}  // namespace tools
