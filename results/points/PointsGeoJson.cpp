// GeoJSON (RFC 7946): a FeatureCollection of the stations as Point features
// ([longitude, latitude]) and the traverse as one LineString.
//
// Written straight into the text, in the layout of nlohmann::json's
// dump(1) (one space a level) with its number and string forms, so the file
// is as it has always been; building the whole document as a JSON tree
// first cost more than PROJ's work for the points.
#include "results/points/PointsExport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace tess::points {

namespace {

// Objects and arrays as dump(1) lays them out: "{}" when empty, else each
// member on its own line, one space deeper than its container.
class TJsonText {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The next member of the open object; its value follows. Keys are this
    // writer's own, plain ASCII that needs no escaping.
    void Key(std::string_view key) {
        Next();
        FText += '"';
        FText += key;
        FText += "\": ";
        FKeyWritten = true;
    }
    // A value of this writer's own, plain ASCII ("Feature").
    void Word(std::string_view word) {
        Next();
        FText += '"';
        FText += word;
        FText += '"';
    }
    // A text from outside: a name, a title.
    void String(std::string_view text) {
        Next();
        Quoted(text);
    }
    void Number(double value) {
        Next();
        if (!std::isfinite(value)) {
            FText += "null";
            return;
        }
        char digits[64];
        // The number form dump writes (shortest round trip, ".0" on whole numbers).
        const char *end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
        FText.append(digits, static_cast<std::size_t>(end - digits));
    }
    void Null() {
        Next();
        FText += "null";
    }
    void Boolean(bool value) {
        Next();
        FText += value ? "true" : "false";
    }
    std::string Finish() {
        FText += '\n';
        return std::move(FText);
    }

private:
    // nlohmann's escaping, invalid UTF-8 replaced, exactly as dump does it.
    void Quoted(std::string_view text) {
        FText += nlohmann::ordered_json(std::string(text))
                     .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    // Before a value: the line break and indent of an element, unless it is
    // the value of the key just written.
    void Next() {
        if (FKeyWritten) {
            FKeyWritten = false;
            return;
        }
        if (FMembers.empty())
            return;
        FText += FMembers.back()++ == 0 ? "\n" : ",\n";
        FText.append(FMembers.size(), ' ');
    }
    void Open(char bracket) {
        Next();
        FText += bracket;
        FMembers.push_back(0);
    }
    void Close(char bracket) {
        const bool empty = FMembers.back() == 0;
        FMembers.pop_back();
        if (!empty) {
            FText += '\n';
            FText.append(FMembers.size(), ' ');
        }
        FText += bracket;
    }

    std::string FText;
    std::vector<std::size_t> FMembers; // of each open container, so far
    bool FKeyWritten = false;
};

void Position(TJsonText &json, const TLatLon &g) {
    json.BeginArray();
    json.Number(g.LongitudeDeg);
    json.Number(g.LatitudeDeg);
    json.EndArray();
}

} // namespace

std::string GeoJsonText(const TAdjustedPoints &points, const TPointsHeader &header) {
    if (!points.HasGeographic)
        throw std::logic_error("GeoJSON needs the stations' latitudes and longitudes");
    if (!WgsOnlyFault(points, TPointsFormat::GeoJson).empty())
        throw std::logic_error("GeoJSON holds WGS 84 only");
    TJsonText json;
    json.BeginObject();
    json.Key("type");
    json.Word("FeatureCollection");
    json.Key("name");
    json.String(header.Title);
    // The file names the conversion and its datum shift.
    if (points.Frame) {
        json.Key("description");
        json.String(points.Frame->Description);
    }
    json.Key("features");
    json.BeginArray();
    for (const TAdjustedPoint &p : points.Points) {
        json.BeginObject();
        json.Key("type");
        json.Word("Feature");
        json.Key("properties");
        json.BeginObject();
        json.Key("name");
        json.String(p.Name);
        json.Key("northing");
        json.Number(p.NorthingM);
        json.Key("easting");
        json.Number(p.EastingM);
        json.Key("fixed");
        json.Boolean(p.Fixed);
        // Above the survey's datum, not the ellipsoid height a third
        // coordinate would mean: a property, and the geometry stays 2D.
        if (points.HasHeights) {
            json.Key("elevation");
            if (p.HasElevation)
                json.Number(p.ElevationM);
            else
                json.Null();
        }
        json.EndObject();
        json.Key("geometry");
        json.BeginObject();
        json.Key("type");
        json.Word("Point");
        json.Key("coordinates");
        Position(json, p.Geographic);
        json.EndObject();
        json.EndObject();
    }
    if (points.Path.size() >= 2) {
        json.BeginObject();
        json.Key("type");
        json.Word("Feature");
        json.Key("properties");
        json.BeginObject();
        json.Key("name");
        json.Word("Traverse");
        json.EndObject();
        json.Key("geometry");
        json.BeginObject();
        json.Key("type");
        json.Word("LineString");
        json.Key("coordinates");
        json.BeginArray();
        for (int index : points.Path)
            Position(json, points.Points.at(static_cast<std::size_t>(index)).Geographic);
        json.EndArray();
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Finish();
}

} // namespace tess::points
