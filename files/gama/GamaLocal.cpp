/*
 * Reads a gama-local XML document into a plane network, and writes such a network back as one.
 * Reading turns the document's axes and angle sense into northing, easting and clockwise radians,
 * with standard deviations in radians or metres. All points are collected before any observation,
 * because observations refer to points by index. The first fault is thrown as a TFault and becomes
 * an error naming a line, and the caller's network is replaced only when the whole document was
 * read. Writing uses one set of conventions, gons and millimetres with x to the north, which the
 * reader accepts.
 */
#include "files/gama/GamaLocal.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace tess::gama {

namespace {

using network::TNetworkObservation;
using network::TNetworkPoint;
using network::TObservationKind;
using network::TPointKind;

constexpr double kPi = 3.14159265358979323846;
// A full circle is 400 gon, so 100 gon are a right angle.
constexpr double kRadPerGon = kPi / 200.0;
// A cc is a ten-thousandth of a gon, about 1.57e-6 radians; an arc second is about 4.85e-6. Mixing
// the two units would scale a standard deviation by roughly three.
constexpr double kRadPerCc = kRadPerGon / 10000.0;
constexpr double kRadPerSec = kPi / 180.0 / 3600.0;

// Thrown by the reader at the first thing it cannot take and caught in ReadGamaLocal. Offset is a
// byte position in the document, from which LineOf finds the line.
struct TFault {
    std::ptrdiff_t Offset;
    std::string Text;
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A number written in full, nothing before or after it.
std::optional<double> Number(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12 m" or "1,5" is refused. from_chars also reads "inf"
    // and "nan", which the finite test keeps out.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// How the document's x, y lie: N = NorthFromX·x + NorthFromY·y, and so on;
// Clockwise when its angles turn clockwise on the map.
struct TAxes {
    double NorthFromX = 1.0, NorthFromY = 0.0, EastFromX = 0.0, EastFromY = 1.0;
    bool Clockwise = true;
};

// Builds the axes from two letters, the direction of x and then that of y, and the name of the
// angle sense. For "en", x runs east and y north, so EastFromX and NorthFromY are 1 and the other
// two 0. Gives nothing for letters or a sense it does not know.
std::optional<TAxes> AxesOf(std::string_view axes, std::string_view angles) {
    TAxes a;
    // The defaults describe "ne". They must be cleared because place sets just one factor for each
    // axis and leaves the other as it was.
    a.NorthFromX = a.NorthFromY = a.EastFromX = a.EastFromY = 0.0;
    if (axes.size() != 2)
        return std::nullopt;
    auto place = [&](char letter, double &north, double &east) {
        switch (letter) {
        case 'n': north = 1.0; return true;
        case 's': north = -1.0; return true;
        case 'e': east = 1.0; return true;
        case 'w': east = -1.0; return true;
        default: return false;
        }
    };
    if (!place(axes[0], a.NorthFromX, a.EastFromX) || !place(axes[1], a.NorthFromY, a.EastFromY))
        return std::nullopt;
    // Both axes along one line (nn, ns, ...) make no plane.
    if (a.NorthFromX * a.EastFromY - a.NorthFromY * a.EastFromX == 0.0)
        return std::nullopt;
    if (angles == "left-handed")
        a.Clockwise = true;
    else if (angles == "right-handed")
        a.Clockwise = false;
    else
        return std::nullopt;
    return a;
}

// Reads one document, appending its points and observations to a network that may already hold
// some. A fault leaves the network half filled, so the caller hands in a copy. The bytes, the
// defaults and the network are held by reference and must outlive the reader.
class TReader {
public:
    // firstSet must lie above the set numbers already in the network: directions with the same
    // number are taken as one set, and WriteGamaLocal would put them under one standpoint.
    TReader(std::string_view bytes, const TGamaDefaults &defaults, int firstSet, network::TNetwork &net)
        : FBytes(bytes), FDefaults(defaults), FNet(net), FNextSet(firstSet) {}

    // Checks the frame of the document, then goes through its sections twice, points first, so
    // that an observation may name a point listed further down or in a later section.
    void Read() {
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed =
            doc.load_buffer(FBytes.data(), FBytes.size(), pugi::parse_default, pugi::encoding_utf8);
        // The bytes are parsed as UTF-8 without conversion, so the parser's offsets are positions
        // in the bytes that LineOf counts through.
        if (!parsed)
            throw TFault{parsed.offset, std::string("not well-formed XML: ") + parsed.description()};
        const pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "gama-local")
            throw TFault{root.offset_debug(), "the root element is not gama-local"};
        const pugi::xml_node network = root.child("network");
        if (!network)
            throw TFault{root.offset_debug(), "gama-local holds no network"};
        // Both attributes may be left out; x then runs north, y east, and angles turn clockwise.
        const char *axesText = network.attribute("axes-xy").as_string("ne");
        const char *anglesText = network.attribute("angles").as_string("left-handed");
        const auto axes = AxesOf(axesText, anglesText);
        if (!axes)
            throw TFault{network.offset_debug(),
                         "axes-xy " + Quoted(axesText) + " or angles " + Quoted(anglesText) + " is not one GNU Gama defines"};
        FAxes = *axes;
        // Points from here on belong to this document. Names are looked up and checked for
        // duplicates among these alone, so a document may use a name that the network already
        // holds.
        FFirstPoint = static_cast<int>(FNet.Points.size());
        for (const pugi::xml_node section : network.children("points-observations")) {
            for (const pugi::xml_node point : section.children("point"))
                Point(point);
        }
        for (const pugi::xml_node child : network.children()) {
            const std::string_view name = child.name();
            // Comments and other nodes that are not elements are passed over, while an unknown
            // element is a fault, so that nothing in the network is dropped unnoticed.
            if (child.type() != pugi::node_element || name == "description" || name == "parameters")
                continue;
            if (name != "points-observations")
                throw TFault{child.offset_debug(), "the element " + Quoted(name) + " is not part of a gama-local network"};
            Section(child);
        }
    }

private:
    // Adds one point, with its coordinates turned into northing and easting. A point without
    // coordinates is accepted as long as it is not fixed.
    void Point(const pugi::xml_node node) {
        const std::string id = node.attribute("id").as_string();
        if (id.empty())
            throw TFault{node.offset_debug(), "a point has no id"};
        for (int p = FFirstPoint; p < static_cast<int>(FNet.Points.size()); ++p) {
            if (FNet.Points[p].Name == id)
                throw TFault{node.offset_debug(), "the point " + Quoted(id) + " is listed twice"};
        }
        TNetworkPoint p;
        p.Name = id;
        const pugi::xml_attribute x = node.attribute("x"), y = node.attribute("y");
        // One coordinate without the other is a fault, not a point without coordinates.
        if (x || y) {
            const auto xv = Number(x.as_string()), yv = Number(y.as_string());
            if (!x || !y || !xv || !yv)
                throw TFault{node.offset_debug(), "the point " + Quoted(id) + " needs both x and y as numbers"};
            p.HasCoordinates = true;
            // With axes "en", x = 500 and y = 1000 give northing 1000 and easting 500. With "sw",
            // both only change sign.
            p.Northing = FAxes.NorthFromX * *xv + FAxes.NorthFromY * *yv;
            p.Easting = FAxes.EastFromX * *xv + FAxes.EastFromY * *yv;
        }
        // fix wins over adj; xy in either case. A point with coordinates and
        // neither is control, held where given.
        const std::string fix = node.attribute("fix").as_string();
        const std::string adj = node.attribute("adj").as_string();
        // Both letters must be there, in any order; a value such as "z" says nothing about the
        // plane and counts as not given.
        auto plane = [](const std::string &text) {
            return text.find_first_of("xX") != std::string::npos && text.find_first_of("yY") != std::string::npos;
        };
        if (plane(fix))
            p.Kind = TPointKind::Fixed;
        else if (plane(adj) || !p.HasCoordinates)
            p.Kind = TPointKind::Free;
        else
            p.Kind = TPointKind::Fixed;
        if (p.Kind == TPointKind::Fixed && !p.HasCoordinates)
            throw TFault{node.offset_debug(), "the fixed point " + Quoted(id) + " has no coordinates"};
        FNet.Points.push_back(p);
    }

    // Finds the point an attribute names and gives its index in the whole network, not within the
    // document. When the attribute is missing or empty the fallback is used, which lets an
    // observation take its standpoint from the enclosing obs. With neither, or with a name not
    // listed, it throws.
    int PointIndex(const pugi::xml_node node, const char *attribute, const std::string &fallback = {}) const {
        std::string id = node.attribute(attribute).as_string();
        if (id.empty())
            id = fallback;
        if (id.empty())
            throw TFault{node.offset_debug(), std::string("the ") + node.name() + " has no " + attribute};
        for (int p = FFirstPoint; p < static_cast<int>(FNet.Points.size()); ++p) {
            if (FNet.Points[p].Name == id)
                return p;
        }
        throw TFault{node.offset_debug(),
                     std::string("the ") + node.name() + " observes " + Quoted(id) + ", which the document does not list"};
    }

    // An angle's value in radians, clockwise, and its σ's unit in radians.
    std::pair<double, double> Angle(const pugi::xml_node node) const {
        const std::string text = node.attribute("val").as_string();
        double radians = 0.0, sigmaUnit = kRadPerCc;
        // The search starts at the second character, so the sign of "-12.5" does not make it
        // d-m-s, while "12-30-36" is taken as degrees.
        if (text.find('-', 1) != std::string::npos) {
            // d-m-s, with an optional sign before the degrees.
            std::string body = text;
            // The sign is taken off and applied to the whole sum. Read as part of the degrees it
            // would be lost for "-0-30-00", which must come out as minus half a degree.
            double sign = 1.0;
            if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
                sign = body[0] == '-' ? -1.0 : 1.0;
                body.erase(0, 1);
            }
            const auto first = body.find('-'), second = body.find('-', first + 1);
            const auto d = Number(body.substr(0, first));
            const auto m = second == std::string::npos ? std::nullopt : Number(body.substr(first + 1, second - first - 1));
            const auto s = second == std::string::npos ? std::nullopt : Number(body.substr(second + 1));
            // Minutes and seconds must lie from 0 to below 60, and a third dash is refused. The
            // tests for missing parts come first, so none is dereferenced unset.
            if (!d || !m || !s || *m < 0 || *m >= 60 || *s < 0 || *s >= 60 || body.find('-', second + 1) != std::string::npos)
                throw TFault{node.offset_debug(), "the value " + Quoted(text) + " is not degrees d-m-s"};
            // For 12-30-36 this is 12 + 0.5 + 0.01 = 12.51 degrees, about 0.2183 radians.
            radians = sign * (*d + *m / 60.0 + *s / 3600.0) * kPi / 180.0;
            // Beside a d-m-s value the stdev attribute counts arc seconds; beside gons it counts
            // cc.
            sigmaUnit = kRadPerSec;
        } else {
            const auto gons = Number(text);
            if (!gons)
                throw TFault{node.offset_debug(), "the value " + Quoted(text) + " is not a number of gons"};
            radians = *gons * kRadPerGon;
        }
        // The network holds clockwise angles, so counterclockwise ones change sign. The result is
        // not brought into one circle and may be negative; Gons does that on writing.
        return {FAxes.Clockwise ? radians : -radians, sigmaUnit};
    }

    // The σ given, else the section's default, else the command's.
    double Sigma(const pugi::xml_node node, double unit, std::optional<double> sectionDefault, double fallback) const {
        // A stdev on the observation is in the given unit and is scaled here. The section default
        // and the fallback must already be in radians or metres and are returned as they are.
        // Zero, negative or unreadable values are faults, not a reason to fall back.
        if (const pugi::xml_attribute a = node.attribute("stdev")) {
            const auto v = Number(a.as_string());
            if (!v || !(*v > 0.0))
                throw TFault{node.offset_debug(), "the stdev " + Quoted(a.as_string()) + " is not a positive number"};
            return *v * unit;
        }
        return sectionDefault ? *sectionDefault : fallback;
    }

    // Gives the section's default for one kind of angle, converted from cc to radians. Nothing
    // means the attribute is absent, and Sigma then goes on to the command's default.
    std::optional<double> SectionAngleDefault(const pugi::xml_node section, const char *name) const {
        const pugi::xml_attribute a = section.attribute(name);
        if (!a)
            return std::nullopt;
        const auto v = Number(a.as_string());
        if (!v || !(*v > 0.0))
            throw TFault{section.offset_debug(), std::string("the ") + name + " " + Quoted(a.as_string()) +
                                                     " is not a positive number"};
        return *v * kRadPerCc;
    }

    // Reads the observations of one section. Its defaults are worked out first because they hold
    // for every obs in it; the points are passed over here, having been read already.
    void Section(const pugi::xml_node section) {
        const auto directionDefault = SectionAngleDefault(section, "direction-stdev");
        const auto angleDefault = SectionAngleDefault(section, "angle-stdev");
        const auto azimuthDefault = SectionAngleDefault(section, "azimuth-stdev");
        // a + b·D^c millimetres, D in kilometres.
        std::optional<std::array<double, 3>> distanceModel;
        if (const pugi::xml_attribute a = section.attribute("distance-stdev")) {
            // With b and c left out, the values 0 and 1 make the standard deviation a constant a.
            std::array<double, 3> abc{0.0, 0.0, 1.0};
            std::string_view text = a.as_string();
            int parts = 0;
            // A fourth number is refused inside the loop, before it could be stored, so the index
            // into abc stays within 0 to 2.
            while (parts < 4) {
                const auto first = text.find_first_not_of(" \t\r\n");
                if (first == std::string_view::npos)
                    break;
                text.remove_prefix(first);
                // The last number has no blank after it; min then turns npos into the length of
                // the text.
                const auto end = std::min(text.find_first_of(" \t\r\n"), text.size());
                const auto v = Number(text.substr(0, end));
                if (!v || *v < 0.0 || parts == 3)
                    throw TFault{section.offset_debug(), "the distance-stdev " + Quoted(a.as_string()) +
                                                             " is not one to three numbers a b c"};
                abc[parts++] = *v;
                text.remove_prefix(end);
            }
            // An empty attribute is refused, and so is a model with both a and b zero, which would
            // give a standard deviation of zero.
            if (parts == 0 || !(abc[0] > 0.0 || abc[1] > 0.0))
                throw TFault{section.offset_debug(), "the distance-stdev " + Quoted(a.as_string()) +
                                                         " is not one to three numbers a b c"};
            distanceModel = abc;
        }
        const double sec = kRadPerSec;
        for (const pugi::xml_node child : section.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = child.name();
            if (name == "point")
                continue;
            if (name != "obs")
                throw TFault{child.offset_debug(), "the element " + Quoted(name) + " is not adjusted by this program"};
            const std::string from = child.attribute("from").as_string();
            // Each obs takes a number of its own, whether or not it holds directions. Two obs at
            // the same standpoint thus stay separate direction sets.
            const int set = FNextSet++;
            for (const pugi::xml_node o : child.children()) {
                if (o.type() != pugi::node_element)
                    continue;
                const std::string_view kind = o.name();
                TNetworkObservation obs;
                if (kind == "direction") {
                    // The directions of an obs form one set at one standpoint, so a standpoint of
                    // their own would break the set apart.
                    if (o.attribute("from"))
                        throw TFault{o.offset_debug(), "a direction takes its standpoint from its obs, not from"};
                    obs.Kind = TObservationKind::Direction;
                    obs.At = PointIndex(child, "from");
                    obs.To = PointIndex(o, "to");
                    const auto [value, unit] = Angle(o);
                    obs.Observed = value;
                    obs.Sigma = Sigma(o, unit, directionDefault, FDefaults.SigmaDirectionSec * sec);
                    obs.Set = set;
                } else if (kind == "angle") {
                    obs.Kind = TObservationKind::Angle;
                    // Here the observation's own from goes before that of the obs, which may have
                    // none if each observation names its own.
                    obs.At = PointIndex(o, "from", from);
                    // The angle is taken at At and runs from the backsight, bs, to the foresight,
                    // fs.
                    obs.From = PointIndex(o, "bs");
                    obs.To = PointIndex(o, "fs");
                    const auto [value, unit] = Angle(o);
                    obs.Observed = value;
                    obs.Sigma = Sigma(o, unit, angleDefault, FDefaults.SigmaAngleSec * sec);
                } else if (kind == "azimuth") {
                    obs.Kind = TObservationKind::Azimuth;
                    obs.At = PointIndex(o, "from", from);
                    obs.To = PointIndex(o, "to");
                    const auto [value, unit] = Angle(o);
                    obs.Observed = value;
                    obs.Sigma = Sigma(o, unit, azimuthDefault, FDefaults.SigmaAzimuthSec * sec);
                } else if (kind == "distance") {
                    obs.Kind = TObservationKind::Distance;
                    obs.At = PointIndex(o, "from", from);
                    obs.To = PointIndex(o, "to");
                    const auto v = Number(o.attribute("val").as_string());
                    if (!v || !(*v > 0.0))
                        throw TFault{o.offset_debug(), "the distance " + Quoted(o.attribute("val").as_string()) +
                                                           " is not a positive number of metres"};
                    obs.Observed = *v;
                    // With "5 3 1", a distance of 2000 m gets 5 + 3·2 = 11 mm, or 0.011 m. Without
                    // a model the command's defaults apply: 2 mm and 2 ppm over 500 m give 0.002 +
                    // 0.001 = 0.003 m.
                    const double model = distanceModel ? ((*distanceModel)[0] + (*distanceModel)[1] *
                                                              std::pow(*v / 1000.0, (*distanceModel)[2])) / 1000.0
                                                       : FDefaults.SigmaDistanceMm / 1000.0 +
                                                             FDefaults.SigmaDistancePpm * 1e-6 * *v;
                    // The model is already in metres and depends on the distance, so it serves as
                    // both section default and fallback. A stdev attribute is in millimetres,
                    // hence the unit 0.001.
                    obs.Sigma = Sigma(o, 0.001, model, model);
                } else {
                    throw TFault{o.offset_debug(), "the observation " + Quoted(kind) + " is not adjusted by this program"};
                }
                // The points are compared by index, after lookup. For an angle all three must
                // differ.
                if (obs.At == obs.To || (obs.Kind == TObservationKind::Angle && (obs.From == obs.At || obs.From == obs.To)))
                    throw TFault{o.offset_debug(), "the " + std::string(kind) + " joins a point to itself"};
                FNet.Observations.push_back(obs);
            }
        }
    }

    std::string_view FBytes;
    const TGamaDefaults &FDefaults;
    network::TNetwork &FNet;
    // Number for the next obs, raised by one with each.
    int FNextSet;
    // Index in FNet of this document's first point.
    int FFirstPoint = 0;
    TAxes FAxes;
};

int LineOf(std::string_view bytes, std::ptrdiff_t offset) {
    offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(bytes.size()));
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

// Fixed notation keeps exponents out of the output. The dash in a value such as 1e-07 would make
// Angle take it for d-m-s.
std::string Number(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

// Makes a name fit for an attribute in double quotes. Going character by character keeps the
// ampersands it adds from being escaped again.
std::string Escaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Brings an angle into one circle. fmod keeps the sign of its argument, so -50 gon stays negative
// and becomes 350 by adding a circle.
double Gons(double radians) {
    double gons = std::fmod(radians / kRadPerGon, 400.0);
    return gons < 0.0 ? gons + 400.0 : gons;
}

} // namespace

// Tells by the name of the root element. A parse that fails still counts if it got as far as the
// root, so a damaged document is recognised here and ReadGamaLocal can say what is wrong with it.
bool IsGamaLocal(std::string_view text) {
    pugi::xml_document doc;
    // A longer text is cut, which may end the parse in an error, but the root read before the cut
    // is enough. ReadGamaLocal then refuses such a document for its size.
    const std::size_t size = std::min(text.size(), kMaxGamaBytes);
    // Only the root's name matters: parse just far enough to see it.
    if (!doc.load_buffer(text.data(), size, pugi::parse_minimal, pugi::encoding_utf8) &&
        !doc.document_element())
        return false;
    return std::string_view(doc.document_element().name()) == "gama-local";
}

// Appends the document to the network, numbering its direction sets from firstSet. On false the
// network is unchanged and error holds the reason; on true error is not touched.
bool ReadGamaLocal(std::string_view bytes, const TGamaDefaults &defaults, int firstSet, network::TNetwork &network,
                   TFileError &error) {
    if (bytes.size() > kMaxGamaBytes) {
        error.Kind = TFileErrorKind::TooLarge;
        error.Reason = "larger than the " + std::to_string(kMaxGamaBytes / (1024 * 1024)) +
                       " MiB a gama-local document may have";
        return false;
    }
    // The reader works on a copy, so a fault halfway through leaves no stray points or
    // observations in the caller's network.
    network::TNetwork read = network;
    try {
        TReader(bytes, defaults, firstSet, read).Read();
    } catch (const TFault &f) {
        error.Kind = TFileErrorKind::Format;
        error.Reason = "line " + std::to_string(LineOf(bytes, f.Offset)) + ": " + f.Text;
        return false;
    }
    network = std::move(read);
    return true;
}

// Writes the whole network as one section. On false, failure says what the format cannot hold and
// document is left as it was, since the text is built apart and moved over at the end.
bool WriteGamaLocal(const network::TNetwork &network, std::string &document, std::string &failure) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gama-local xmlns=\"http://www.gnu.org/software/gama/gama-local\">\n"
                      "<network axes-xy=\"ne\" angles=\"left-handed\">\n"
                      "<description>Written by Tessarovinda</description>\n"
                      "<points-observations>\n";
    for (const TNetworkPoint &p : network.Points) {
        if (p.Kind == TPointKind::Weighted) {
            failure = "the weighted point " + Quoted(p.Name) + " cannot be written as a gama-local point";
            return false;
        }
        out += "<point id=\"" + Escaped(p.Name) + "\"";
        // The network element declares axes "ne", so x is the northing and y the easting.
        if (p.HasCoordinates)
            out += " x=\"" + Number(p.Northing, 6) + "\" y=\"" + Number(p.Easting, 6) + "\"";
        // A free point must carry adj: with coordinates and neither attribute the reader would
        // take it as fixed.
        out += p.Kind == TPointKind::Fixed ? " fix=\"xy\"" : " adj=\"xy\"";
        out += " />\n";
    }
    auto name = [&](int p) { return Escaped(network.Points[p].Name); };
    // The values are written in gons, so their standard deviations must be in cc, the unit the
    // reader expects beside gons.
    auto sigmaCc = [](double radians) { return Number(radians / kRadPerCc, 6); };
    // One obs per direction set, then one per standpoint for the rest.
    std::map<int, std::vector<const TNetworkObservation *>> sets;
    // Keyed by standpoint. The maps hold pointers into network.Observations, which is const here
    // and so does not move.
    std::map<int, std::vector<const TNetworkObservation *>> others;
    for (const TNetworkObservation &o : network.Observations) {
        if (o.Kind == TObservationKind::HeightDifference) {
            failure = "a height difference cannot be written into a plane gama-local network";
            return false;
        }
        (o.Kind == TObservationKind::Direction ? sets[o.Set] : others[o.At]).push_back(&o);
    }
    for (const auto &[set, directions] : sets) {
        // The standpoint is taken from the first direction, so all directions sharing a set number
        // must have the same At.
        out += "<obs from=\"" + name(directions.front()->At) + "\">\n";
        for (const TNetworkObservation *o : directions)
            out += "  <direction to=\"" + name(o->To) + "\" val=\"" + Number(Gons(o->Observed), 10) +
                   "\" stdev=\"" + sigmaCc(o->Sigma) + "\" />\n";
        out += "</obs>\n";
    }
    for (const auto &[at, list] : others) {
        out += "<obs from=\"" + name(at) + "\">\n";
        for (const TNetworkObservation *o : list) {
            switch (o->Kind) {
            case TObservationKind::Distance:
                // Metres with the standard deviation in millimetres: 0.003 m is written as
                // 3.000000.
                out += "  <distance to=\"" + name(o->To) + "\" val=\"" + Number(o->Observed, 6) + "\" stdev=\"" +
                       Number(o->Sigma * 1000.0, 6) + "\" />\n";
                break;
            case TObservationKind::Angle:
                out += "  <angle bs=\"" + name(o->From) + "\" fs=\"" + name(o->To) + "\" val=\"" +
                       Number(Gons(o->Observed), 10) + "\" stdev=\"" + sigmaCc(o->Sigma) + "\" />\n";
                break;
            case TObservationKind::Azimuth:
                out += "  <azimuth to=\"" + name(o->To) + "\" val=\"" + Number(Gons(o->Observed), 10) +
                       "\" stdev=\"" + sigmaCc(o->Sigma) + "\" />\n";
                break;
            // Directions went into sets and height differences were refused above, so neither kind
            // reaches this list.
            default:
                break;
            }
        }
        out += "</obs>\n";
    }
    out += "</points-observations>\n</network>\n</gama-local>\n";
    document = std::move(out);
    return true;
}

} // namespace tess::gama
