/*
 * Compiles one course's source text into a CourseSource by reading keyed lines in one pass:
 * single-use settings such as sky colours, fog, light, boss time and start height, an ordered
 * command list, and deferred scatter, wave, spawn and place rules. Once every line is read, the
 * command list and start height are used to build the CoursePath. The scatter and spawn rules are
 * expanded only after that, because their heights come from the path and from a StageGround made
 * lazily from it. Placements and spawns are then sorted by step and checked against the course's
 * capacities, and the last boss found fixes the checks on where the stage end must fall.
 * listCourse prints the commands and spawns back as text.
 */
#include "tools/databuilder/CourseSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "stage/CourseCommand.h"
#include "stage/StageConstants.h"
#include "tools/databuilder/CourseMatrix.h"
#include "tools/databuilder/Image.h"

namespace tools {

// Course 0 starts play at 24000 and course 1 at 24500; every other course starts at
// kCourseStartStep. compileCourse rejects any spawn earlier than 1000 steps past this value.
std::int32_t playStartStep(int course)
{
    return course == 0 ? 24000 : course == 1 ? 24500 : kCourseStartStep;
}

namespace {

// A stage end fires this many steps of the camera after the last boss appears at the earliest: the boss holds the
// course while it fights, so the command only ends a stage whose boss let the course run on.
constexpr int kStageEndAfterBoss = 10000;

// Boss actor types are 50 to 89 inclusive.
bool isBoss(std::int32_t actorType)
{
    return actorType >= 50 && actorType < 90;
}

// Joins the tokens from index `from` onwards with single spaces, so a multi-word command name such
// as "CAMERA COURSE" is rebuilt as one string; when `from` is at or past the end, the result is
// empty.
std::string rest(const SourceLine& line, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < line.tokens.size(); ++i)
        text += (text.empty() ? "" : " ") + line.tokens[i];
    return text;
}

}  // namespace

// Gives nullptr for any code with no name, so callers have to check for it, as listCourse does.
const char* courseCommandSourceName(int code)
{
    // The game names codes 1..38; the source language also names the empty command and the two camera commands.
    switch (code) {
    case 0:
        return "NONE";
    case kCameraCourseCode:
        return "CAMERA COURSE";
    case kCameraSideCode:
        return "CAMERA SIDE";
    default:
        return code > 0 && code <= stage::kLastNamedCommandCode ? stage::commandName(code) : nullptr;
    }
}

// Searches codes 0..kCameraSideCode in order and returns the first code whose source name equals
// `name`, or -1 when none does.
int courseCommandCode(const std::string& name)
{
    for (int code = 0; code <= kCameraSideCode; ++code)
        if (name == courseCommandSourceName(code))
            return code;
    return -1;
}

// Before the path is built it answers with the start height for every step; afterwards it clamps
// the step to the path, so step -5 reads step 0 and a step past the end reads the last step.
float CourseSource::pathHeightAt(std::int32_t step) const
{
    if (path.empty())
        return startHeight;
    return path.heightAt(std::clamp(step, 0, kPathSteps - 1));
}

namespace {

// `command.line` holds a 1-based source line number, hence the -1; at() throws when the number
// lies outside the text.
const SourceLine& lineOf(const SourceText& source, const CourseCommandSource& command)
{
    return source.lines().at(static_cast<std::size_t>(command.line - 1));
}

// What the stage relies on at the course's end: a stage end that fires after the boss, while every step the game
// looks at is still inside the terrain matrix, and the event states that size the chasm and the tunnel.
void checkCourseEnd(const SourceText& source, const CourseSource& course, int courseIndex, std::int32_t bossStep)
{
    const CoursePath& path = course.path;
    // A stage end that the set-up swallows never reaches the course, so its own line is reported.
    if (path.swallowedStageEndCommand() >= 0)
        source.fail(lineOf(source, course.commands[static_cast<std::size_t>(path.swallowedStageEndCommand())]),
                    "the course set-up takes this stage end and forgets it: it must fire after step 20000");
    // When no stage end fired after the set-up, each stage-end command in the list must lie beyond
    // the path the builder follows; those lines are reported first, followed by the general
    // message.
    if (path.stageEndStep() < 0) {
        for (const CourseCommandSource& command : course.commands)
            if (command.code == kStageEndCode)
                source.fail(lineOf(source, command), "the stage end fires beyond the terrain matrix's " +
                                                         std::to_string(kMatrixSteps) + " steps");
        source.fail("the course needs a stage end ('BOSS MODE START!') after its boss: the end if the boss lets the "
                    "course run on");
    }
    const SourceLine& end = lineOf(source, course.commands[static_cast<std::size_t>(path.stageEndCommand())]);
    // Example: a boss at step 60000 needs the stage end to fire at step 70000 or later.
    if (path.stageEndStep() < bossStep + kStageEndAfterBoss)
        source.fail(end, "the stage end fires at step " + std::to_string(path.stageEndStep()) + ", less than " +
                             std::to_string(kStageEndAfterBoss) + " steps after the boss at step " +
                             std::to_string(bossStep));
    // The camera's step plus the look-ahead must stay below kMatrixSteps, so that the path the
    // game lays ahead at the moment of the stage end is still covered by the terrain matrix.
    if (path.stageEndStep() + kCourseAhead >= kMatrixSteps)
        source.fail(end, "the stage end fires at step " + std::to_string(path.stageEndStep()) +
                             ": the path ahead of it (10000 steps) must stay in the terrain matrix's " +
                             std::to_string(kMatrixSteps) + " steps");
    // Courses 2 and 5 need at least one command with code 32..35, which are the states the
    // messages call EVENT 1..4.
    if (courseIndex == 2 || courseIndex == 5) {
        bool sized = false;
        for (const CourseCommandSource& command : course.commands)
            sized = sized || (command.code >= 32 && command.code <= 35);
        if (!sized)
            source.fail(courseIndex == 2 ? "the chasm needs an 'EVENT 1..4' to open: event 0 closes it"
                                         : "the tunnel needs 'EVENT 1..4' states to size it along the course");
    }
}

}  // namespace

CourseSource compileCourse(const SourceText& source, int courseIndex)
{
    CourseSource course;
    // Keys of single-use lines met so far, used both to reject repeats and to check the required
    // keys at the end.
    std::vector<std::string> seen;
    // Expects exactly `key r g b`, with each component in 0..1; alpha is always set to 1.
    auto colour = [&](const SourceLine& line, float* target) {
        source.expectTokens(line, 4);
        for (int k = 0; k < 3; ++k) {
            target[k] = static_cast<float>(source.number(line, 1 + k));
            if (target[k] < 0 || target[k] > 1)
                source.fail(line, "colour components lie in 0..1");
        }
        target[3] = 1;
    };
    // Pointers into source.lines(), so they stay valid only while `source` lives; the rules are
    // held back until the path exists.
    std::vector<const SourceLine*> scatters, waves;
    for (const SourceLine& line : source.lines()) {
        if (line.tokens.empty())
            continue;
        const std::string& key = line.tokens[0];
        // Every key except the five repeatable ones counts as single-use, including unknown keys,
        // which are rejected further down.
        const bool single = key != "command" && key != "scatter" && key != "wave" && key != "spawn" && key != "place";
        if (single) {
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                source.fail(line, "'" + key + "' was already given");
            seen.push_back(key);
        }
        if (key == "sky-top")
            colour(line, course.skyTop);
        else if (key == "sky-middle")
            colour(line, course.skyMiddle);
        else if (key == "sky-horizon")
            colour(line, course.skyHorizon);
        else if (key == "fog")
            colour(line, course.fog);
        else if (key == "fog-range") {
            source.expectTokens(line, 3);
            course.fogStart = float(source.number(line, 1));
            course.fogEnd = float(source.number(line, 2));
        } else if (key == "light") {
            // Layout: light r g b direction x y z, eight tokens, with the word "direction" at
            // index 4.
            source.expectTokens(line, 8);
            if (line.tokens[4] != "direction")
                source.fail(line, "expected 'light <r> <g> <b> direction <x> <y> <z>'");
            for (int k = 0; k < 3; ++k)
                course.lightColour[k] = float(source.number(line, 1 + k));
            course.lightColour[3] = 1;
            float length = 0;
            for (int k = 0; k < 3; ++k) {
                course.lightDirection[k] = float(source.number(line, 5 + k));
                length += course.lightDirection[k] * course.lightDirection[k];
            }
            // `length` is the squared length; for example (0.6, 0.8, 0) passes, but (1, 1, 0) has
            // a length of about 1.414 and fails.
            if (std::fabs(std::sqrt(length) - 1.f) > 0.01f)
                source.fail(line, "the light direction must be a unit vector");
        } else if (key == "planar-scale") {
            source.expectTokens(line, 2);
            course.planarScale = float(source.number(line, 1));
            if (course.planarScale <= 0)
                source.fail(line, "the planar scale must be positive");
        } else if (key == "boss-time") {
            source.expectTokens(line, 2);
            course.bossTimeLimit = static_cast<std::int32_t>(source.integer(line, 1));
            if (course.bossTimeLimit < 10 || course.bossTimeLimit > 999)
                source.fail(line, "the boss time limit lies in 10..999 seconds");
        } else if (key == "clouds") {
            source.expectTokens(line, 4);
            course.cloudWidth = float(source.number(line, 1));
            course.cloudHeight = float(source.number(line, 2));
            course.cloudBase = float(source.number(line, 3));
        } else if (key == "horizon-band") {
            source.expectTokens(line, 2);
            course.horizonBand = static_cast<std::int32_t>(source.integer(line, 1));
        } else if (key == "side-view-yaw") {
            source.expectTokens(line, 2);
            course.sideViewYaw = static_cast<std::int32_t>(source.integer(line, 1));
        } else if (key == "start-height") {
            source.expectTokens(line, 2);
            course.startHeight = float(source.number(line, 1));
        } else if (key == "command") {
            if (line.tokens.size() < 4)
                source.fail(line, "expected 'command <step|end> <height> <name>'");
            CourseCommandSource command;
            // The word "end" stands for kLastCommandStep, a step the course never reaches.
            command.step = line.tokens[1] == "end" ? kLastCommandStep
                                                   : static_cast<std::int32_t>(source.integer(line, 1));
            command.height = float(source.number(line, 2));
            command.code = courseCommandCode(rest(line, 3));
            command.line = line.number;
            if (command.code < 0)
                source.fail(line, "unknown command '" + rest(line, 3) + "'");
            // Steps must rise strictly, so once "command end" has been given, any later command
            // fails here.
            if (!course.commands.empty() && command.step <= course.commands.back().step)
                source.fail(line, "command steps must rise strictly");
            if (command.height < 0 || command.height > 5000)
                source.fail(line, "path heights lie in 0..5000");
            // On courses 0..5 a command with code 2..5 is rejected whenever the previous command's
            // step is below 12000. Example: a previous command at 11000 followed by one of these
            // codes at 13000 fails.
            if (courseIndex <= 5 && command.code >= 2 && command.code <= 5 && !course.commands.empty() &&
                course.commands.back().step < 12000)
                source.fail(line, "no turn before step 12000: the stage intro's camera circles the course there");
            course.commands.push_back(command);
            // Checked after the push, so the 401st command fails.
            if (course.commands.size() > kCourseCommands)
                source.fail(line, "a course holds at most 400 commands");
        } else if (key == "scatter") {
            scatters.push_back(&line);
        } else if (key == "wave" || key == "spawn" || key == "place") {
            waves.push_back(&line);
        } else {
            source.fail(line, "unknown entry '" + key + "'");
        }
    }
    static const char* const kRequired[] = {"sky-top", "sky-middle", "sky-horizon", "fog",        "fog-range",
                                            "light",   "planar-scale", "boss-time", "clouds", "horizon-band",
                                            "side-view-yaw", "start-height"};
    for (const char* required : kRequired)
        if (std::find(seen.begin(), seen.end(), required) == seen.end())
            source.fail(std::string("'") + required + "' is missing");
    // The first command needs code 6..10, which the message names SPEED 0..4.
    if (course.commands.empty() || course.commands.front().code < 6 || course.commands.front().code > 10)
        source.fail("the first command must set the speed (SPEED 0..4): the course takes it before its first step");
    if (course.commands.back().step != kLastCommandStep)
        source.fail("the last command must be 'command end': the course must never run past its list");
    // Must follow the checks above, because the CoursePath constructor throws logic_error when the
    // list is empty or does not end with kLastCommandStep.
    course.path = CoursePath(course.commands, course.startHeight);

    // The stage's ground along the course, made on first use: scenery stands on it, and so do 'ground' spawns.
    std::unique_ptr<StageGround> ground;
    // Built at most once, and only if a scatter rule or a 'ground' spawn needs it, from the path,
    // the stage's ground rule and the default random table.
    auto stageGround = [&]() -> const StageGround& {
        if (!ground)
            ground = std::make_unique<StageGround>(course.path, groundRuleOfStage(courseIndex), defaultRandomTable());
        return *ground;
    };

    // Scenery: scatter <from> <to> every <steps> objects <i,j,...> x <min> <max> [count <n>]
    for (const SourceLine* rule : scatters) {
        const SourceLine& line = *rule;
        // Token layout: 0 scatter, 1 from, 2 to, 3 every, 4 steps, 5 objects, 6 list, 7 x, 8 min,
        // 9 max, and optionally 10 count, 11 n.
        if (line.tokens.size() < 10 || line.tokens[3] != "every" || line.tokens[5] != "objects" || line.tokens[7] != "x")
            source.fail(line, "expected 'scatter <from> <to> every <steps> objects <i,j,..> x <min> <max> [count <n>]'");
        const std::int64_t from = source.integer(line, 1), to = source.integer(line, 2), every = source.integer(line, 4);
        if (from < 0 || to < from || every < 1)
            source.fail(line, "the steps run from <from> to <to> in steps of at least 1");
        std::vector<int> objects;
        std::string list = line.tokens[6];
        // Splits the list at commas and parses each piece as a one-line text "o <piece>", so
        // object numbers follow the same integer rules and errors as the rest of the source; at
        // the last piece `comma` is npos, and substr takes the remainder.
        for (std::size_t start = 0;;) {
            const std::size_t comma = list.find(',', start);
            const SourceText one = SourceText::fromString(source.path(), "o " + list.substr(start, comma - start));
            const std::int64_t object = one.integer(one.lines()[0], 1);
            if (object < 0 || object > 599)
                source.fail(line, "objects are numbered 0..599");
            objects.push_back(static_cast<int>(object));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        const double xMin = source.number(line, 8), xMax = source.number(line, 9);
        int count = 1;
        // A twelve-token line, or any line with "count" at index 10, must be exactly `... count
        // <n>`.
        if (line.tokens.size() == 12 || (line.tokens.size() > 10 && line.tokens[10] == "count")) {
            if (line.tokens.size() != 12 || line.tokens[10] != "count")
                source.fail(line, "expected 'count <n>' at the end");
            count = static_cast<int>(source.integer(line, 11));
            if (count < 1 || count > 3)
                source.fail(line, "1..3 objects a step");
        }
        for (std::int64_t step = from; step <= to; step += every)
            for (int k = 0; k < count; ++k) {
                // The seed mixes the line number and the slot k, so different rules and different
                // slots at the same step draw different values; the same source always yields the
                // same scenery.
                const auto seed = static_cast<std::uint32_t>(line.number * 7919 + k * 131);
                PlacementSource p;
                // The modulo keeps the index below the list size even if the scaled hash reaches
                // it.
                p.objectIndex = objects[static_cast<std::size_t>(hash01(static_cast<std::uint32_t>(step), seed) *
                                                                 objects.size()) % objects.size()];
                p.step = static_cast<std::int32_t>(step);
                const float side = hash01(static_cast<std::uint32_t>(step), seed, 1) < 0.5f ? -1.f : 1.f;
                // The distance from the centre lies between xMin and xMax, and `side` mirrors it
                // to the left or the right.
                const float span = static_cast<float>(xMin + (xMax - xMin) * hash01(static_cast<std::uint32_t>(step), seed, 2));
                p.position[0] = side * span;
                p.position[1] = stageGround().surfaceAt(p.position[0], p.step);
                // Course z is twice the step, so a step of 5000 sits at z 10000.
                p.position[2] = 2.f * static_cast<float>(step);
                // Truncates and rounds down to a multiple of 10. Example: a hash of 0.12345 gives
                // 444.42, then 444, then 440.
                p.yaw = static_cast<std::int32_t>(hash01(static_cast<std::uint32_t>(step), seed, 3) * 3600) / 10 * 10;
                course.placements.push_back(p);
            }
    }
    // A stable sort keeps source order among placements that share a step.
    std::stable_sort(course.placements.begin(), course.placements.end(),
                     [](const PlacementSource& a, const PlacementSource& b) { return a.step < b.step; });
    if (course.placements.size() > kCoursePlacements)
        source.fail("the scenery rules place " + std::to_string(course.placements.size()) +
                    " objects; a course holds 2000");

    // Spawns: wave <step> type <t> pattern <p> count <n> gap <steps> x <x0> <dx> y <above path> [yaw <a>]
    //         spawn <step> type <t> pattern <p> x <x> y <above path> [yaw <a>]
    for (const SourceLine* rule : waves) {
        const SourceLine& line = *rule;
        const bool wave = line.tokens[0] == "wave";
        // Layout: place step object x y yaw. Here y is taken as given, not measured above the path
        // or the ground.
        if (line.tokens[0] == "place") {
            source.expectTokens(line, 6);
            PlacementSource p;
            p.step = static_cast<std::int32_t>(source.integer(line, 1));
            p.objectIndex = static_cast<std::int32_t>(source.integer(line, 2));
            p.position[0] = float(source.number(line, 3));
            p.position[2] = 2.f * float(p.step);
            p.yaw = static_cast<std::int32_t>(source.integer(line, 5));
            p.position[1] = float(source.number(line, 4));
            course.placements.push_back(p);
            continue;
        }
        // A spawn has 10 tokens (step at 1, type at 3, pattern at 5, x at 7, y at 9) and a wave
        // has 15 (count at 7, gap at 9, x0 and dx at 11 and 12, y at 14); a trailing `yaw <a>`
        // adds two.
        const std::size_t need = wave ? 15 : 10;
        if (line.tokens.size() != need && line.tokens.size() != need + 2)
            source.fail(line, wave ? "expected 'wave <step> type <t> pattern <p> count <n> gap <steps> x <x0> <dx> y <dy> [yaw <a>]'"
                                   : "expected 'spawn <step> type <t> pattern <p> x <x> y <dy> [yaw <a>]'");
        const std::int64_t step = source.integer(line, 1);
        const std::int64_t type = source.integer(line, 3);
        const std::int64_t pattern = source.integer(line, 5);
        if (line.tokens[2] != "type" || line.tokens[4] != "pattern")
            source.fail(line, "expected 'type <t> pattern <p>'");
        if (type < 3 || type > 99)
            source.fail(line, "spawned actor types lie in 3..99 (0..2 are the ships)");
        if (pattern < 0 || pattern > 499)
            source.fail(line, "patterns are numbered 0..499");
        // Example: on course 0 the earliest allowed spawn step is 25000.
        if (step < playStartStep(courseIndex) + 1000)
            source.fail(line, "no spawn within 1000 steps of the play start (" +
                                  std::to_string(playStartStep(courseIndex)) + ")");
        int count = 1, gap = 0;
        std::size_t at = 6;
        if (wave) {
            count = static_cast<int>(source.integer(line, 7));
            gap = static_cast<int>(source.integer(line, 9));
            if (count < 1 || count > 12 || gap < 0)
                source.fail(line, "a wave has 1..12 actors a gap of 0 or more steps apart");
            at = 10;
        }
        // `at` indexes the "x" token, so the height key sits at 8 for a spawn and at 13 for a
        // wave.
        const std::string& heightKey = line.tokens[at + (wave ? 3 : 2)];
        if (line.tokens[at] != "x" || (heightKey != "y" && heightKey != "height"))
            source.fail(line, "expected 'x ..' then 'y ..' (above the path) or 'height ..'");
        const bool absolute = heightKey == "height";
        const float x0 = float(source.number(line, at + 1));
        const float dx = wave ? float(source.number(line, at + 2)) : 0.f;
        // y is a height above the path, or "ground" for the ground under the spawn.
        const std::size_t yAt = at + (wave ? 4 : 3);
        const bool onGround = line.tokens[yAt] == "ground";
        const float dy = onGround ? 0.f : float(source.number(line, yAt));
        std::int32_t yaw = 0;
        if (line.tokens.size() == need + 2) {
            if (line.tokens[need] != "yaw")
                source.fail(line, "expected 'yaw <a>' at the end");
            yaw = static_cast<std::int32_t>(source.integer(line, need + 1));
        }
        for (int k = 0; k < count; ++k) {
            SpawnSource s;
            s.actorType = static_cast<std::int32_t>(type);
            // Example: a wave at step 30000 with count 3, gap 200, x 0 and dx 50 gives actors at
            // steps 30000, 30200 and 30400 at x 0, 50 and 100.
            s.step = static_cast<std::int32_t>(step + static_cast<std::int64_t>(k) * gap);
            s.position[0] = x0 + dx * float(k);
            if (onGround) {
                // An empty result marks ground that is missing under the spawn, which the message
                // reports as the open chasm.
                const std::optional<float> height = stageGround().standingHeightAt(s.position[0], s.step);
                if (!height)
                    source.fail(line, "a 'ground' spawn at x " + std::to_string(static_cast<int>(s.position[0])) + ", step " +
                                          std::to_string(s.step) + " stands over the open chasm");
                s.position[1] = *height;
            } else {
                // With "height" the value is absolute; with "y" it is added to the path's height
                // at the actor's own step, which differs across a wave.
                s.position[1] = absolute ? dy : course.pathHeightAt(s.step) + dy;
            }
            s.position[2] = 2.f * float(s.step);
            s.yaw = yaw;
            s.pattern = static_cast<std::int32_t>(pattern);
            s.line = line.number;
            if (std::fabs(s.position[0]) > 400)
                source.fail(line, "spawns stay within the terrain matrix, |x| <= 400");
            course.spawns.push_back(s);
        }
    }
    // Sorted again because 'place' lines were appended after the scatter placements were sorted.
    std::stable_sort(course.placements.begin(), course.placements.end(),
                     [](const PlacementSource& a, const PlacementSource& b) { return a.step < b.step; });
    std::stable_sort(course.spawns.begin(), course.spawns.end(),
                     [](const SpawnSource& a, const SpawnSource& b) { return a.step < b.step; });
    if (course.spawns.size() > kCourseSpawns)
        source.fail("the course spawns " + std::to_string(course.spawns.size()) + " actors; a course holds 1000");
    if (course.placements.size() > kCoursePlacements)
        source.fail("the course places " + std::to_string(course.placements.size()) + " objects; a course holds 2000");
    const SpawnSource* boss = nullptr;
    // The loop keeps the last boss in step order (with ties in source order), so it is the latest
    // boss that sets the earliest allowed stage end.
    for (const SpawnSource& s : course.spawns)
        if (isBoss(s.actorType))
            boss = &s;
    if (!boss)
        source.fail("every course needs its boss (an actor type in 50..89)");
    checkCourseEnd(source, course, courseIndex, boss->step);
    return course;
}

// Lists the commands and spawns in full, but gives only the number of placements; snprintf cuts
// each line to 159 characters.
std::string listCourse(const CourseSource& course)
{
    std::string text;
    char line[160];
    for (const CourseCommandSource& c : course.commands) {
        std::snprintf(line, sizeof line, "command %d %.1f %s\n", c.step, static_cast<double>(c.height),
                      courseCommandSourceName(c.code) ? courseCommandSourceName(c.code) : "?");
        text += line;
    }
    for (const SpawnSource& s : course.spawns) {
        std::snprintf(line, sizeof line, "spawn %d type %d pattern %d at %.1f %.1f %.1f yaw %d\n", s.step,
                      s.actorType, s.pattern, static_cast<double>(s.position[0]), static_cast<double>(s.position[1]),
                      static_cast<double>(s.position[2]), s.yaw);
        text += line;
    }
    std::snprintf(line, sizeof line, "placements %zu\n", course.placements.size());
    return text + line;
}

}  // namespace tools
