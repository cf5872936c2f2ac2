// LandXML 1.2 survey observations: the Survey element's InstrumentSetup
// (station, instrument height, InstrumentPoint, Backsight) and RawObservation
// elements (horizAngle, zenithAngle, slopeDistance or horizDistance,
// vertDistance, targetHeight, directFace, purpose, TargetPoint), in the
// units of the Units element; CgPoint coordinates are the file's points.
//
// The document is parsed by pugixml from the bytes given, as UTF-8. A
// document type declaration is refused unread: its entities are never
// expanded (pugixml expands none, internal or external, but a document that
// declares them relies on an expansion this reader does not make). Line
// numbers come from each element's byte offset.
#include "files/field/FieldData.h"
#include "files/field/FieldValues.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tess {
namespace {

using field::TAngleUnit;
using field::TLengthUnit;

// The name of an element without its namespace prefix.
std::string_view LocalName(const pugi::xml_node &node) {
    std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    // "lx:CgPoint" gives "CgPoint", so documents with and without a prefix match the same names.
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Searches direct children and returns the first match, or a null node. pugixml lets a null node
// be queried and gives empty results, so callers can nest these calls and test the outcome once.
pugi::xml_node Child(const pugi::xml_node &node, std::string_view name) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && LocalName(child) == name)
            return child;
    return {};
}

// The next element after node in document order within root, without
// recursion, so a deep document cannot exhaust the stack.
pugi::xml_node NextElement(pugi::xml_node node, const pugi::xml_node &root, bool enter = true) {
    for (;;) {
        // With enter false the start node's own children are passed over; after that first step
        // the walk descends again.
        if (enter && node.first_child()) {
            node = node.first_child();
        } else {
            // Climbs until an ancestor has a following sibling. Reaching root ends the walk, so
            // siblings of root are not visited even when root lies deep in the document.
            while (node != root && !node.next_sibling())
                node = node.parent();
            if (node == root)
                return {};
            node = node.next_sibling();
        }
        // Text and comments are stepped over by another turn of the loop, so callers see elements
        // alone.
        if (node.type() == pugi::node_element)
            return node;
        enter = true;
    }
}

std::string Shown(std::string_view text) {
    return field::FieldText(text);
}

// Fills a TFieldData in one pass over the parsed tree. Read takes the units first, then points and
// surveys in document order; Finish then adds backsights that have a circle but no pointing. An
// element that cannot be used goes to Skipped with its line and reason, and reading goes on. The
// reader holds a view of the text and a reference to the data, so both must outlive it.
class TLandXmlReader {
public:
    TLandXmlReader(std::string_view text, TFieldData &data) : FText(text), FData(data) {}

    // The 1-based line of a byte offset. Elements are met in document
    // order, so the count goes on from the last offset asked for instead of
    // keeping a table of every line.
    std::size_t LineOf(ptrdiff_t offset) {
        if (offset < 0)
            return 0;
        const std::size_t at = std::min(static_cast<std::size_t>(offset), FText.size());
        // An offset behind the cursor restarts the count from the top: the answer is still right,
        // but the text is scanned again.
        if (at < FCountedTo) {
            FCountedTo = 0;
            FLinesBefore = 0;
        }
        FLinesBefore +=
            static_cast<std::size_t>(std::count(FText.begin() + static_cast<ptrdiff_t>(FCountedTo),
                                                FText.begin() + static_cast<ptrdiff_t>(at), '\n'));
        FCountedTo = at;
        return FLinesBefore + 1;
    }

    void Read(const pugi::xml_node &root) {
        // Units come before the walk because coordinates are converted to metres as they are met,
        // wherever the Units element stands among the root's children.
        Units(Child(root, "Units"));
        if (const pugi::xml_node project = Child(root, "Project"))
            FData.Job = Shown(project.attribute("name").value());
        FData.Date = Shown(root.attribute("date").value());
        for (pugi::xml_node node = NextElement(root, root); node; node = NextElement(node, root)) {
            const std::string_view name = LocalName(node);
            if (name == "CgPoint") {
                CgPoint(node);
            } else if (name == "Survey") {
                Survey(node);
                // The survey has walked its own content, so the outer walk resumes behind it;
                // otherwise a CgPoint inside the survey would be stored twice.
                node = SkipPast(node);
            }
        }
    }

private:
    // The last node inside node, so the walk goes on after it.
    static pugi::xml_node SkipPast(pugi::xml_node node) {
        // Follows last children down to a node without any. NextElement finds nothing to enter
        // there and moves on to what follows the whole element; a childless element returns
        // itself.
        pugi::xml_node last = node;
        while (pugi::xml_node child = last.last_child())
            last = child;
        return last;
    }

    // Central place for refusals. Callers use "return Skip(...)" to record the reason and leave in
    // one statement.
    void Skip(const pugi::xml_node &node, std::string reason) {
        FData.Skipped.push_back({LineOf(node.offset_debug()), std::move(reason)});
    }

    void Units(const pugi::xml_node &units) {
        pugi::xml_node system = Child(units, "Metric");
        if (!system)
            system = Child(units, "Imperial");
        if (!system)
            return; // the units stay unknown: the values that need them are skipped
        const std::string_view angular = system.attribute("angularUnit").value();
        std::string_view linear = system.attribute("linearUnit").value();
        if (linear.empty() && LocalName(system) == "Metric")
            linear = "meter"; // an Imperial one without its foot stays unknown

        static const std::map<std::string_view, TAngleUnit> angles = {
            {"decimal degrees", TAngleUnit::Degrees},
            {"decimal dd.mm.ss", TAngleUnit::PackedDms},
            {"grads", TAngleUnit::Gon},
            {"gons", TAngleUnit::Gon},
            {"radians", TAngleUnit::Radians},
            {"mils", TAngleUnit::Mil}};
        static const std::map<std::string_view, TLengthUnit> lengths = {
            {"meter", TLengthUnit::Metre},
            {"millimeter", TLengthUnit::Millimetre},
            {"centimeter", TLengthUnit::Centimetre},
            {"kilometer", TLengthUnit::Kilometre},
            {"foot", TLengthUnit::Foot},
            {"IntlFoot", TLengthUnit::Foot},
            {"USSurveyFoot", TLengthUnit::UsSurveyFoot},
            {"inch", TLengthUnit::Inch},
            {"mile", TLengthUnit::Mile}};
        std::string faults;
        // A missing angularUnit is read as decimal degrees. Names are matched exactly, including
        // case, so "Meter" is not "meter".
        const auto angle = angles.find(angular.empty() ? std::string_view("decimal degrees") : angular);
        if (angle == angles.end())
            faults = "unknown angularUnit '" + Shown(angular) + "'";
        const auto length = lengths.find(linear);
        if (length == lengths.end())
            faults +=
                (faults.empty() ? "" : ", ") + std::string("unknown linearUnit '") + Shown(linear) + "'";
        // Recorded before the faults are checked, so that UnitsMissing can point to the line of
        // units that were found but not understood.
        FUnitsLine = LineOf(system.offset_debug());
        // One unknown unit leaves both unset: FUnitsKnown stays false even when the other name was
        // found, and values needing units are then refused instead of being read with the
        // defaults.
        if (!faults.empty())
            return Skip(system, "units: " + faults + "; the values that need them are not read");
        FAngle = angle->second;
        FLength = length->second;
        FUnitsKnown = true;
    }

    // Returns an empty string when the units are usable, else the reason. Callers that convert a
    // value check it first, since FAngle and FLength hold defaults that do not come from the file.
    std::string UnitsMissing() const {
        if (FUnitsKnown)
            return {};
        return FUnitsLine == 0 ? "no Units element gives the units"
                               : "the units on line " + std::to_string(FUnitsLine) + " are not known";
    }

    // An attribute as a length or an angle: true when absent or read,
    // false (element skipped) when unreadable.
    bool Length(const pugi::xml_node &node, const char *name, std::optional<double> &value) {
        const pugi::xml_attribute attribute = node.attribute(name);
        // A blank attribute counts as absent: the value stays unset and the result is true, so
        // true alone does not mean there is a value.
        if (!attribute || field::Trimmed(attribute.value()).empty())
            return true;
        value = field::ParseLength(attribute.value(), FLength);
        // The refusal is recorded here, so a caller that gets false just returns; a second Skip
        // would list the element twice.
        if (!value)
            Skip(node, std::string("unreadable ") + name + " '" + Shown(attribute.value()) + "'");
        return value.has_value();
    }

    bool Angle(const pugi::xml_node &node, const char *name, std::optional<double> &value) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute || field::Trimmed(attribute.value()).empty())
            return true;
        value = field::ParseAngle(attribute.value(), FAngle);
        if (!value)
            Skip(node, std::string("unreadable ") + name + " '" + Shown(attribute.value()) + "'");
        return value.has_value();
    }

    // Coordinates "northing easting [elevation]" of a point element's text;
    // false (element skipped) when there are some but they are unreadable.
    bool Coordinates(const pugi::xml_node &node, const std::string &name, std::optional<double> &northing,
                     std::optional<double> &easting, std::optional<double> &elevation) {
        // Blank text returns true with the three values unset. Callers must therefore look at the
        // values, or rule out blank text, before using them.
        std::string_view text = field::Trimmed(node.child_value());
        if (text.empty())
            return true;
        if (const std::string missing = UnitsMissing(); !missing.empty()) {
            Skip(node, "coordinates of " + name + ": " + missing);
            return false;
        }
        std::vector<std::string_view> parts;
        // Stops at a fourth part, which is enough to know there are too many. The text is trimmed
        // again after each part, so runs of blanks do not make empty parts.
        while (!text.empty() && parts.size() < 4) {
            const std::size_t end = text.find_first_of(" \t\r\n");
            parts.push_back(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view() : field::Trimmed(text.substr(end));
        }
        if (parts.size() < 2 || parts.size() > 3) {
            Skip(node, "coordinates of " + name + " are not a northing, an easting and an elevation");
            return false;
        }
        // The order follows the text: northing, easting, elevation. With feet as the unit "100
        // 200" gives northing 30.48 and easting 60.96, and elevation stays unset.
        std::optional<double> *values[] = {&northing, &easting, &elevation};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            *values[i] = field::ParseLength(parts[i], FLength);
            if (!*values[i]) {
                Skip(node, "unreadable coordinate of " + name + " '" + Shown(parts[i]) + "'");
                return false;
            }
        }
        return true;
    }

    void CgPoint(const pugi::xml_node &node) {
        std::string name = Shown(node.attribute("name").value());
        if (name.empty())
            name = Shown(node.attribute("oID").value());
        std::optional<double> northing, easting, elevation;
        // Tested here as well as in Coordinates, which accepts blank text. Past this point a true
        // result means at least two parts were read, and the dereferences of northing and easting
        // below rely on that.
        if (field::Trimmed(node.child_value()).empty())
            return; // a reference to a point given elsewhere
        if (name.empty())
            return Skip(node, "a CgPoint without its name");
        if (!Coordinates(node, name, northing, easting, elevation))
            return;
        // The description falls back from desc to code, as the name falls back from name to oID.
        std::string description = Shown(node.attribute("desc").value());
        if (description.empty())
            description = Shown(node.attribute("code").value());
        FData.Points.push_back(
            {LineOf(node.offset_debug()), name, *northing, *easting, elevation, description});
    }

    void Survey(const pugi::xml_node &survey) {
        if (const pugi::xml_node header = Child(survey, "SurveyHeader")) {
            // The Project name wins over the header's name, whereas a date in the header replaces
            // the one on the root element.
            if (FData.Job.empty())
                FData.Job = Shown(header.attribute("name").value());
            const std::string date = Shown(header.attribute("date").value());
            if (!date.empty())
                FData.Date = date;
        }
        // If either element is missing the nested lookup gives a null node and the instrument is
        // left as it was.
        if (const pugi::xml_node details = Child(Child(survey, "Equipment"), "InstrumentDetails")) {
            std::string instrument;
            for (const char *name : {"manufacturer", "model", "serialNumber"}) {
                const std::string part = Shown(details.attribute(name).value());
                if (!part.empty())
                    instrument += (instrument.empty() ? "" : " ") + part;
            }
            FData.Instrument = instrument;
        }
        // Elements are handled in document order, which the setup lookups depend on: an
        // observation can refer to a setup that has already been read, not to a later one.
        for (pugi::xml_node node = NextElement(survey, survey); node; node = NextElement(node, survey)) {
            const std::string_view name = LocalName(node);
            if (name == "InstrumentSetup")
                InstrumentSetup(node);
            else if (name == "Backsight")
                Backsight(node);
            else if (name == "RawObservation")
                RawObservation(node);
            else if (name == "CgPoint")
                CgPoint(node);
            else if (name.starts_with("Reduced") || name.starts_with("Red") || name.starts_with("GPS"))
                Skip(node, std::string(name) + " is not read");
            else
                continue;
            // What the element holds was read with it.
            node = SkipPast(node);
        }
    }

    // The point a point element names: its pntRef, else its name.
    static std::string PointName(const pugi::xml_node &point) {
        std::string name = Shown(point.attribute("pntRef").value());
        if (name.empty())
            name = Shown(point.attribute("name").value());
        return name;
    }

    // The pointings and backsights inside a setup that was not read are
    // listed too, never dropped with it.
    void SkipInside(const pugi::xml_node &setup, std::size_t line) {
        const std::string reason =
            "belongs to the InstrumentSetup on line " + std::to_string(line) + " that was not read";
        // Uses the same walk as a successful read, but lists each pointing with the line of the
        // setup that caused its loss.
        for (pugi::xml_node child = NextElement(setup, setup); child; child = NextElement(child, setup)) {
            const std::string_view name = LocalName(child);
            if (name == "RawObservation" || name == "Backsight")
                Skip(child, std::string(name) + " " + reason);
        }
    }

    void InstrumentSetup(const pugi::xml_node &node) {
        const std::size_t line = LineOf(node.offset_debug());
        // The number of setups tells whether the read succeeded: ReadInstrumentSetup has several
        // early returns, and on each of them nothing has been added to Setups.
        const std::size_t setups = FData.Setups.size();
        ReadInstrumentSetup(node);
        if (FData.Setups.size() == setups)
            SkipInside(node, line);
    }

    void ReadInstrumentSetup(const pugi::xml_node &node) {
        const std::string id = Shown(node.attribute("id").value());
        const pugi::xml_node point = Child(node, "InstrumentPoint");
        std::string station = PointName(point);
        if (station.empty())
            station = Shown(node.attribute("stationName").value());
        if (station.empty())
            return Skip(node, "an InstrumentSetup without its station (InstrumentPoint or stationName)");
        // Refused because FSetupIds maps an id to one setup; accepting a second would move later
        // references with this setupID to another station.
        if (!id.empty() && FSetupIds.contains(id))
            return Skip(node, "a second InstrumentSetup with the id '" + id + "'");
        TFieldSetup setup;
        setup.Line = LineOf(node.offset_debug());
        setup.Station = station;
        // Units are demanded here only if the setup has an instrument height, so one without it
        // can still be stored when the units are unknown.
        if (node.attribute("instrumentHeight")) {
            if (const std::string missing = UnitsMissing(); !missing.empty())
                return Skip(node, "InstrumentSetup " + station + ": " + missing);
            if (!Length(node, "instrumentHeight", setup.InstrumentHeight))
                return;
        }
        std::optional<double> northing, easting, elevation;
        // The last check that can refuse the setup. Nothing has been stored so far, so a refusal
        // leaves no point, id or setup behind.
        if (point && !Coordinates(point, station, northing, easting, elevation))
            return;
        // Coordinates given in the InstrumentPoint also make the station a point of the file;
        // easting is set whenever northing is.
        if (northing)
            FData.Points.push_back(
                {LineOf(point.offset_debug()), station, *northing, *easting, elevation, {}});
        // The size before the push is the index the setup is about to get: with two setups stored,
        // the third is registered as 2. Indices are kept instead of pointers because Setups may
        // reallocate as it grows.
        if (!id.empty())
            FSetupIds[id] = FData.Setups.size();
        FData.Setups.push_back(std::move(setup));
        // Pushed together with the setup so that both vectors share one index; Backsight and
        // Finish index FBacksights by setup number.
        FBacksights.push_back({});
        // Backsight and observations written inside the setup.
        for (pugi::xml_node child = NextElement(node, node); child; child = NextElement(child, node)) {
            const std::string_view name = LocalName(child);
            if (name == "Backsight")
                Backsight(child, FData.Setups.size() - 1);
            else if (name == "RawObservation")
                RawObservation(child, FData.Setups.size() - 1);
        }
    }

    // The setup an element belongs to: the one its setupID (or its group's)
    // names, else the last one before it; npos (element skipped) when none.
    std::size_t SetupOf(const pugi::xml_node &node) {
        std::string id = Shown(node.attribute("setupID").value());
        // The element's own setupID takes precedence; the parent's covers observations grouped
        // under an element that names the setup once.
        if (id.empty())
            id = Shown(node.parent().attribute("setupID").value());
        // An id that is given but not found is an error and does not fall back to the last setup,
        // which could put the pointing on the wrong station.
        if (!id.empty()) {
            const auto found = FSetupIds.find(id);
            if (found == FSetupIds.end()) {
                Skip(node, "setupID '" + id + "' names no InstrumentSetup before it");
                return std::string::npos;
            }
            return found->second;
        }
        if (FData.Setups.empty()) {
            Skip(node, "an observation before any station");
            return std::string::npos;
        }
        // Without an id the order of the document decides: after setups S1 and S2 the element goes
        // to S2, at index 1.
        return FData.Setups.size() - 1;
    }

    void Backsight(const pugi::xml_node &node, std::size_t index = std::string::npos) {
        if (index == std::string::npos)
            index = SetupOf(node);
        // SetupOf has already recorded the reason, so nothing is added here.
        if (index == std::string::npos)
            return;
        const std::string point = PointName(Child(node, "BacksightPoint"));
        if (point.empty())
            return Skip(node, "a Backsight without its BacksightPoint");
        std::optional<double> circle, height;
        // A Backsight that just names its point needs no units and is accepted even when they are
        // unknown.
        if (node.attribute("circle") || node.attribute("targetHeight")) {
            if (const std::string missing = UnitsMissing(); !missing.empty())
                return Skip(node, "Backsight: " + missing);
            if (!Angle(node, "circle", circle) || !Length(node, "targetHeight", height))
                return;
        }
        // Set after the attributes have been read, so a Backsight with an unreadable circle does
        // not change the setup.
        FData.Setups[index].Backsight = point;
        // The circle is held back instead of becoming an observation at once: a RawObservation to
        // the same point may still follow, and Finish decides when all have been read.
        if (circle)
            FBacksights[index] = {LineOf(node.offset_debug()), point, circle, height};
    }

    void RawObservation(const pugi::xml_node &node, std::size_t index = std::string::npos) {
        if (index == std::string::npos)
            index = SetupOf(node);
        if (index == std::string::npos)
            return;
        // Checked before any attribute, so without known units every observation that has a setup
        // is listed with this reason.
        if (const std::string missing = UnitsMissing(); !missing.empty())
            return Skip(node, "RawObservation: " + missing);
        TFieldObservation observation;
        observation.Line = LineOf(node.offset_debug());
        const pugi::xml_node target = Child(node, "TargetPoint");
        observation.Target = PointName(target);
        if (observation.Target.empty()) {
            // When no TargetPoint names the target, the observation may aim at another setup: its
            // station name becomes the target. That setup must come earlier in the document to be
            // in FSetupIds.
            const std::string targetSetup = Shown(node.attribute("targetSetupID").value());
            if (const auto found = FSetupIds.find(targetSetup);
                !targetSetup.empty() && found != FSetupIds.end())
                observation.Target = FData.Setups[found->second].Station;
        }
        if (observation.Target.empty())
            return Skip(node, "a RawObservation without its TargetPoint");
        // Evaluation stops at the first unreadable attribute, so an observation gets one entry in
        // Skipped however many of its values are bad. Absent attributes pass and leave their
        // fields unset.
        if (!Angle(node, "horizAngle", observation.Horizontal) ||
            !Angle(node, "zenithAngle", observation.Zenith) ||
            !Length(node, "slopeDistance", observation.SlopeDistance) ||
            !Length(node, "horizDistance", observation.HorizontalDistance) ||
            !Length(node, "vertDistance", observation.HeightDifference) ||
            !Length(node, "targetHeight", observation.TargetHeight))
            return;
        // Without directFace the field keeps its default. A value other than true, 1, false or 0
        // refuses the observation instead of guessing the face.
        if (const pugi::xml_attribute face = node.attribute("directFace")) {
            const std::string_view value = field::Trimmed(face.value());
            if (value == "true" || value == "1")
                observation.Face = TFace::Left;
            else if (value == "false" || value == "0")
                observation.Face = TFace::Right;
            else
                return Skip(node, "unreadable directFace '" + Shown(value) + "'");
        }
        // An absent or unlisted purpose is no error; the role then keeps its default.
        const std::string_view purpose = field::Trimmed(node.attribute("purpose").value());
        if (purpose == "backsight")
            observation.Role = TFieldRole::Backsight;
        else if (purpose == "foresight" || purpose == "traverse")
            observation.Role = TFieldRole::Foresight;
        else if (purpose == "sideshot")
            observation.Role = TFieldRole::SideShot;
        observation.Code = Shown(target.attribute("code").value());
        if (observation.Code.empty())
            observation.Code = Shown(target.attribute("desc").value());
        TFieldSetup &setup = FData.Setups[index];
        // The face-left pointing must already be in this setup, so order matters: right before
        // left to the same target is refused. Targets are compared by exact text.
        if (observation.Face == TFace::Right && !field::HasFaceLeftTo(setup, observation.Target))
            return Skip(node, "face 2 without face 1 to " + observation.Target);
        setup.Observations.push_back(std::move(observation));
    }

public:
    // A backsight given only by its Backsight element's circle (no pointing
    // to it) becomes the setup's backsight pointing.
    void Finish() {
        for (std::size_t i = 0; i < FData.Setups.size(); ++i) {
            // Indexing by setup number holds because ReadInstrumentSetup pushes to both vectors
            // together.
            const TBacksight &given = FBacksights[i];
            if (!given.Circle)
                continue;
            TFieldSetup &setup = FData.Setups[i];
            // Any pointing to the backsight point counts, whatever its role or face. The circle is
            // then not added, so the direction does not enter twice.
            const bool pointed =
                std::any_of(setup.Observations.begin(), setup.Observations.end(),
                            [&](const TFieldObservation &o) { return o.Target == given.Point; });
            if (pointed)
                continue;
            // The added pointing has a direction and perhaps a target height, but no distance or
            // zenith angle. With circle 0 to A and no observation of A, the setup gains a pointing
            // to A reading 0.
            TFieldObservation backsight;
            backsight.Line = given.Line;
            backsight.Target = given.Point;
            backsight.Horizontal = given.Circle;
            backsight.TargetHeight = given.Height;
            backsight.Role = TFieldRole::Backsight;
            // Placed first, ahead of the pointings read from the file.
            setup.Observations.insert(setup.Observations.begin(), std::move(backsight));
        }
    }

private:
    // What a Backsight element gave, kept until Finish. An unset Circle means there is nothing to
    // add for that setup.
    struct TBacksight {
        std::size_t Line = 0;
        std::string Point;
        std::optional<double> Circle;
        std::optional<double> Height;
    };

    std::string_view FText;
    std::size_t FCountedTo = 0;   // LineOf's cursor: the offset counted to
    std::size_t FLinesBefore = 0; // and the line feeds before it
    TFieldData &FData;
    TAngleUnit FAngle = TAngleUnit::Degrees;
    TLengthUnit FLength = TLengthUnit::Metre;
    bool FUnitsKnown = false;
    // Zero means no Metric or Imperial element was found, which UnitsMissing words differently
    // from units that were not understood.
    std::size_t FUnitsLine = 0;
    std::map<std::string, std::size_t> FSetupIds; // InstrumentSetup id -> index in Setups
    std::vector<TBacksight> FBacksights;          // one per setup
};

} // namespace

bool ReadLandXmlSurvey(std::string_view text, TFieldData &data, TFileError &error) {
    // Clears whatever the caller's data held. On a false return it contains little more than the
    // format, and error holds the reason.
    data = TFieldData();
    data.Format = TFieldFormat::LandXml;
    if (text.size() > kMaxFieldFileBytes) {
        error = {TFileErrorKind::TooLarge, {}, "larger than the 64 MiB a field file may hold", -1};
        return false;
    }
    // The byte order marks of UTF-16 in either byte order. The parser is told the bytes are UTF-8,
    // so such a file is refused here with a message that says what to do.
    if (text.starts_with("\xff\xfe") || text.starts_with("\xfe\xff")) {
        error = {TFileErrorKind::Format, {}, "a UTF-16 XML document is not read: save it as UTF-8", 0};
        return false;
    }
    // pugixml keeps a node for every element and attribute: their number
    // is bounded before any is made.
    constexpr std::size_t kMaxMarkup = 4'000'000;
    // Counts characters, not parsed markup, so it errs high: an element with a closing tag counts
    // as two and '=' in plain text counts too.
    const std::size_t markup = static_cast<std::size_t>(std::count(text.begin(), text.end(), '<')) +
                               static_cast<std::size_t>(std::count(text.begin(), text.end(), '='));
    if (markup > kMaxMarkup) {
        error = {TFileErrorKind::TooLarge,
                 {},
                 "holds more than the 4,000,000 elements and attributes a field file may hold",
                 -1};
        return false;
    }
    pugi::xml_document document;
    // parse_default leaves out the document type node, so parse_doctype is needed for the check
    // below to see it. Fixing the encoding as UTF-8 avoids a conversion, so the parser's offsets
    // refer to the bytes of text.
    const pugi::xml_parse_result parsed = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    // Built before the result is tested because the error messages use its LineOf.
    TLandXmlReader reader(text, data);
    if (!parsed) {
        error = {TFileErrorKind::Format,
                 {},
                 std::string("not a readable XML document: ") + parsed.description() + " (line " +
                     std::to_string(reader.LineOf(parsed.offset)) + ")",
                 static_cast<int64_t>(parsed.offset)};
        return false;
    }
    // A document type declaration stands at the top level, so the document's direct children are
    // enough to look at.
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_doctype) {
            error = {
                TFileErrorKind::Format,
                {},
                "a document type declaration (DOCTYPE) is not read, nor the entities it may declare (line " +
                    std::to_string(reader.LineOf(node.offset_debug())) + ")",
                static_cast<int64_t>(node.offset_debug())};
            return false;
        }
    const pugi::xml_node root = document.document_element();
    if (LocalName(root) != "LandXML") {
        error = {TFileErrorKind::Format,
                 {},
                 root ? "not a LandXML document: its root element is '" + Shown(root.name()) + "'"
                      : std::string("not a LandXML document: it holds no element"),
                 root ? static_cast<int64_t>(root.offset_debug()) : 0};
        return false;
    }
    // A Survey must be a direct child of the root to pass; a file of points alone is refused even
    // if its coordinates are readable.
    if (!Child(root, "Survey")) {
        error = {TFileErrorKind::Format,
                 {},
                 "a LandXML document without a Survey element holds no observations",
                 0};
        return false;
    }
    // From here on the call succeeds: unusable elements are reported through Skipped, not through
    // error.
    reader.Read(root);
    reader.Finish();
    return true;
}

} // namespace tess
