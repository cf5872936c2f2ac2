#include "core/TraverseModel.h"

#include <cstring>

namespace tess {

namespace {

char16_t UnitAt(const TTessarovindaInfoHeaderPackedEx &info, std::size_t byteOffset) {
    char16_t unit = 0;
    std::memcpy(&unit, reinterpret_cast<const unsigned char *>(&info) + byteOffset, sizeof unit);
    return unit;
}

void SetUnitAt(TTessarovindaInfoHeaderPackedEx &info, std::size_t byteOffset, char16_t unit) {
    std::memcpy(reinterpret_cast<unsigned char *>(&info) + byteOffset, &unit, sizeof unit);
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

} // namespace

std::u16string InfoText(const TTessarovindaInfoHeaderPackedEx &info, TInfoTextIndex field) {
    const TInfoTextField &f = kInfoTextFields.at(field);
    std::u16string text;
    for (std::size_t i = 0; i < f.Capacity; ++i) {
        const char16_t unit = UnitAt(info, f.Offset + 2 * i);
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

void StoreInfoText(TTessarovindaInfoHeaderPackedEx &info, TInfoTextIndex field, const std::u16string &text) {
    const TInfoTextField &f = kInfoTextFields.at(field);
    std::size_t len = text.size() < f.Capacity ? text.size() : f.Capacity;
    if (len == f.Capacity && len > 0 && len < text.size() && IsHighSurrogate(text[len - 1]))
        --len;
    for (std::size_t i = 0; i < f.Capacity; ++i)
        SetUnitAt(info, f.Offset + 2 * i, i < len ? text[i] : u'\0');
}

void SetInfoText(TTessarovindaInfoHeaderPackedEx &info, TInfoTextIndex field, const std::u16string &text) {
    std::size_t first = 0, last = text.size();
    while (first < last && text[first] <= u' ')
        ++first;
    while (last > first && text[last - 1] <= u' ')
        --last;
    StoreInfoText(info, field, text.substr(first, last - first));
}

} // namespace tess
