// The traverse as the computation sees it: input and computed stations and
// links, the summary of a computation, and the three document records that are
// stored in traverse files byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tess {

// Base of every station and link of a traverse list.
class TTraverseItem {
public:
    virtual ~TTraverseItem() = default;
    // Stations and links tell themselves apart without a dynamic_cast,
    // which a computation would otherwise pay for on every item it visits.
    bool IsStationItem() const { return FIsStation; }

protected:
    explicit TTraverseItem(bool isStation) : FIsStation(isStation) {}
    TTraverseItem(const TTraverseItem &) = default;
    TTraverseItem &operator=(const TTraverseItem &) = default;

private:
    bool FIsStation;
};

class TInputStation : public TTraverseItem {
public:
    TInputStation() : TTraverseItem(true) {}
    bool IsEndControl = false; // a control station at the start or the end
    std::string Name;
    double HozAngle = 0.0; // observed clockwise angle, decimal degrees
    bool HasFixedCoor = false;
    double FixedNorthing = 0.0; // metres
    double FixedEasting = 0.0;  // metres
    bool HasHozAngle = false;
    bool HasCoor = false;
    // A typed elevation: a vertical control point, held in the computation
    // of the heights (metres above the survey's datum).
    bool HasFixedElevation = false;
    double FixedElevation = 0.0; // metres
};

class TCalcStation : public TInputStation {
public:
    double CorrAngle = 0.0;   // correction of HozAngle, decimal degrees
    double AdjHozAngle = 0.0; // decimal degrees
    double Northing = 0.0;    // adjusted, metres
    double Easting = 0.0;     // adjusted, metres
};

class TInputLink : public TTraverseItem {
public:
    TInputLink() : TTraverseItem(false) {}
    std::string FromStation;
    std::string ToStation;
    bool HasHozDist = false;
    double HozDist = 0.0; // metres
    bool HasFixedAzimuth = false;
    double FixedAzimuth = 0.0; // control azimuth, grid north clockwise, decimal degrees
    bool ShowAzimuth = false;
    bool ShowHozDist = false;
    bool IsTraverseLeg = false;
    // The observed height difference from the station above (FromStation)
    // to the station below (ToStation), metres.
    bool HasHeightDifference = false;
    double HeightDifference = 0.0; // metres
};

class TCalcLink : public TInputLink {
public:
    double AdjAzimuth = 0.0;    // carried azimuth, decimal degrees
    double GridDist = 0.0;      // on the UTM grid, metres
    double ReducedDist = 0.0;   // metres
    double Latitude = 0.0;      // northing difference, metres
    double Departure = 0.0;     // easting difference, metres
    double CorrLatitude = 0.0;  // compass-rule correction, metres
    double CorrDeparture = 0.0; // compass-rule correction, metres
    bool ShowLatDep = false;
    bool IsGridDist = false;
};

// An ordered list of stations (even indexes) and links (odd indexes) that
// owns its items.
template <class Station, class Link> class TTraverseList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // The item at index (std::out_of_range past the end); StationAt and
    // LinkAt give null when the item is of the other kind.
    TTraverseItem *Items(int index) { return FItems.at(index).get(); }
    const TTraverseItem *Items(int index) const { return FItems.at(index).get(); }
    // The list only ever holds Station and Link items, so the kind an item
    // tells is its type.
    Station *StationAt(int index) {
        TTraverseItem *item = Items(index);
        return item->IsStationItem() ? static_cast<Station *>(item) : nullptr;
    }
    const Station *StationAt(int index) const {
        const TTraverseItem *item = Items(index);
        return item->IsStationItem() ? static_cast<const Station *>(item) : nullptr;
    }
    Link *LinkAt(int index) {
        TTraverseItem *item = Items(index);
        return item->IsStationItem() ? nullptr : static_cast<Link *>(item);
    }
    const Link *LinkAt(int index) const {
        const TTraverseItem *item = Items(index);
        return item->IsStationItem() ? nullptr : static_cast<const Link *>(item);
    }

    int AddStation(std::unique_ptr<Station> station) { return Add(std::move(station)); }
    int AddLink(std::unique_ptr<Link> link) { return Add(std::move(link)); }
    void InsertStation(int index, std::unique_ptr<Station> station) { Insert(index, std::move(station)); }
    void InsertLink(int index, std::unique_ptr<Link> link) { Insert(index, std::move(link)); }
    void Clear() { FItems.clear(); }

private:
    int Add(std::unique_ptr<TTraverseItem> item) {
        FItems.push_back(std::move(item));
        return Count() - 1;
    }
    void Insert(int index, std::unique_ptr<TTraverseItem> item) {
        FItems.insert(FItems.begin() + index, std::move(item));
    }
    std::vector<std::unique_ptr<TTraverseItem>> FItems;
};

using TInputList = TTraverseList<TInputStation, TInputLink>;
using TCalcList = TTraverseList<TCalcStation, TCalcLink>;

using TdoubleArray = std::vector<double>;
using TLongintArray = std::vector<int32_t>;

struct TSummaryResult {
    int32_t ItemCount = 0;
    double MeanLatitude = 0.0;  // decimal degrees
    double MeanElevation = 0.0; // metres
    TdoubleArray ErrorAngles;   // per section, decimal degrees
    TdoubleArray CorrAngles;    // per section, decimal degrees
    double SumObsDist = 0.0;    // metres
    double SumGridDist = 0.0;   // metres
    double ErrorNorthing = 0.0; // metres
    double ErrorEasting = 0.0;  // metres
    double Misclosure = 0.0;    // linear misclosure, metres
    double ClosingRatio = 0.0;  // total distance / misclosure (the N of 1 : N)
    bool UseMeanElevation = false;
    bool IsUTM = false;
    // False when no closure was checked (open traverse, closing azimuth
    // only): the misclosure figures above are then not available.
    bool HasClosure = false;
};

// Ellipsoid constants: axes in metres.
struct TEllipsoid {
    double K0 = 0, A = 0, B = 0, N = 0, InvF = 0, F = 0, E2 = 0, E2Prime = 0;
};

struct TProjection {
    double ArcFactor = 0, Mu = 0, J1 = 0, J2 = 0, J3 = 0, FootLatitude = 0, RadPrimeVertical = 0;
};

// The document records below are written to traverse files as they lie in
// memory (little-endian, no padding), so their layout must never change.
#pragma pack(push, 1)

struct TUTMProjectionPacked {
    bool UseUTM = false;
    bool UseMeanElevation = false;
    double MeanElevation = 0.0; // metres above the ellipsoid
    double ScaleFactor = 0.0;   // constant combined scale factor
    uint8_t Reserved[8] = {};
};

// A length byte followed by up to Capacity bytes of text.
template <int Capacity> struct TShortString {
    uint8_t Length = 0;
    char Chars[Capacity] = {};

    std::string Str() const { return std::string(Chars, Chars + (Length <= Capacity ? Length : Capacity)); }
    void Assign(const std::string &text) {
        const std::size_t n = text.size() < Capacity ? text.size() : Capacity;
        Length = static_cast<uint8_t>(n);
        for (std::size_t i = 0; i < Capacity; ++i)
            Chars[i] = i < n ? text[i] : '\0';
    }
};

struct TDatumInfo {
    int32_t DatumIndex = 0;
    int32_t EllipsoidIndex = 0;
    double SemiMajorAxis = 0.0; // metres
    double InvFlattening = 0.0;
    TShortString<254> ExtraText1;
    TShortString<254> ExtraText2;
};

struct TTessarovindaInfoHeaderPackedEx {
    char16_t ProjectName[512] = {};
    char16_t Organization[512] = {};
    char16_t Location[512] = {};
    char16_t TraverseNo[128] = {};
    char16_t SurveyDate[128] = {};
    char16_t LoopNo[128] = {};
    char16_t FromStation[128] = {};
    char16_t ToStation[128] = {};
    uint8_t Reserved[4096] = {};
    bool UseMinusSign = false;
};

#pragma pack(pop)

static_assert(sizeof(TUTMProjectionPacked) == 26);
static_assert(sizeof(TDatumInfo) == 534);
static_assert(sizeof(TTessarovindaInfoHeaderPackedEx) == 8449);

// The eight texts of the project information, in record order.
enum TInfoTextIndex : std::size_t {
    iiProjectName,
    iiOrganization,
    iiLocation,
    iiTraverseNo,
    iiSurveyDate,
    iiLoopNo,
    iiFromStation,
    iiToStation
};

struct TInfoTextField {
    const char *Name;
    std::size_t Offset;   // bytes from the start of the record
    std::size_t Capacity; // UTF-16 units
};

inline constexpr std::array<TInfoTextField, 8> kInfoTextFields = {{
    {"ProjectName", offsetof(TTessarovindaInfoHeaderPackedEx, ProjectName), 512},
    {"Organization", offsetof(TTessarovindaInfoHeaderPackedEx, Organization), 512},
    {"Location", offsetof(TTessarovindaInfoHeaderPackedEx, Location), 512},
    {"TraverseNo", offsetof(TTessarovindaInfoHeaderPackedEx, TraverseNo), 128},
    {"SurveyDate", offsetof(TTessarovindaInfoHeaderPackedEx, SurveyDate), 128},
    {"LoopNo", offsetof(TTessarovindaInfoHeaderPackedEx, LoopNo), 128},
    {"FromStation", offsetof(TTessarovindaInfoHeaderPackedEx, FromStation), 128},
    {"ToStation", offsetof(TTessarovindaInfoHeaderPackedEx, ToStation), 128},
}};
static_assert(kInfoTextFields[7].Offset == 4096);

// The texts are reached through the record's bytes: a reference to an array
// inside a packed record may be misaligned, which is undefined behaviour.

// Text of a field: up to its first zero unit, or all of it.
std::u16string InfoText(const TTessarovindaInfoHeaderPackedEx &info, TInfoTextIndex field);
// Stores text as the project information dialog does: trimmed of
// surrounding blanks, cut at the capacity (never inside a surrogate pair) and
// padded with zero units.
void SetInfoText(TTessarovindaInfoHeaderPackedEx &info, TInfoTextIndex field, const std::u16string &text);
// Stores text as it is (no trimming), cut and padded as SetInfoText does.
void StoreInfoText(TTessarovindaInfoHeaderPackedEx &info, TInfoTextIndex field, const std::u16string &text);

} // namespace tess
