#include "grid/model/TravTable.h"

#include "core/AngleText.h"
#include "core/Translation.h"

#include <algorithm>

namespace tess {

TTravTable::TTravTable(int rowCount)
    : FUnselectedMark(UnselectedMarkText), FOldUnselectedMark(OldUnselectedMarkText), FRowCount(rowCount),
      FInputList(std::make_unique<TInputList>()),
      FSlots(static_cast<std::size_t>(FColCount) * static_cast<std::size_t>(FRowCount), EmptySlot) {}

void TTravTable::WriteCell(int col, int row, std::string_view text, bool number) {
    // Whichever way a text comes (typed, pasted, read), a cell keeps it on
    // one line: a break would split the stored row and every line shown.
    if (HasLineBreak(text)) [[unlikely]]
        WriteOneLineCell(col, row, LineBreaksAsSpaces(text), number);
    else
        WriteOneLineCell(col, row, text, number);
}

void TTravTable::WriteOneLineCell(int col, int row, std::string_view text, bool number) {
    const std::size_t i = Index(col, row);
    if (i == NoCell)
        return;
    // The marker is most often written as FUnselectedMark itself.
    const bool mark = text.size() == FUnselectedMark.size() &&
                      (text.data() == FUnselectedMark.data() || text == FUnselectedMark);
    std::uint32_t &slot = FSlots[i];
    if (text.empty() || mark) {
        if (slot >= FirstTextSlot)
            FFreeTexts.push_back(slot & ~NumberBit);
        slot = text.empty() ? EmptySlot : MarkSlot;
    } else {
        std::uint32_t own = slot & ~NumberBit;
        if (own < FirstTextSlot) {
            if (FFreeTexts.empty()) {
                FTexts.emplace_back();
                own = static_cast<std::uint32_t>(FTexts.size() - 1) + FirstTextSlot;
            } else {
                own = FFreeTexts.back();
                FFreeTexts.pop_back();
            }
        }
        FTexts[own - FirstTextSlot].assign(text);
        slot = number ? own | NumberBit : own;
    }
    if (FCellListener)
        FCellListener(col, row);
}

bool TTravTable::IsColumnEmpty(int col, int firstRow, int lastRow) const {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, FRowCount - 1);
    if (col < 0 || col >= FColCount || firstRow > lastRow)
        return true;
    // A column's slots lie side by side: one pass over them, in blocks the
    // compiler can take several slots at a time (EmptySlot is 0).
    static_assert(EmptySlot == 0);
    const std::uint32_t *slot = FSlots.data() + Index(col, firstRow);
    std::size_t left = static_cast<std::size_t>(lastRow - firstRow + 1);
    while (left > 0) {
        const std::size_t block = std::min<std::size_t>(left, 256);
        std::uint32_t any = 0;
        for (std::size_t i = 0; i < block; ++i)
            any |= slot[i];
        if (any != 0)
            return false;
        slot += block;
        left -= block;
    }
    return true;
}

void TTravTable::WriteCaptions() {
    for (int i = 0; i < static_cast<int>(Captions().size()); ++i)
        WriteOneLineCell(i, 0, TranslateText("tess::TTableLayout", Captions()[i].c_str()), false);
    WriteOneLineCell(colHeight, 0, TranslateText("tess::TTableLayout", HeightCaption), false);
}

void TTravTable::FillUnselectedCell() {
    // Captions, station numbers and markers: texts of one line each.
    WriteCaptions();
    FOldUnselectedMark = OldUnselectedMarkText;
    FUnselectedMark = UnselectedMarkText;
    WriteOneLineCell(colHozAngle, 1, FUnselectedMark, false);
    WriteOneLineCell(colAzimuth, 1, FUnselectedMark, false);
    WriteOneLineCell(colHozDist, 1, FUnselectedMark, false);
    for (int r = 3; r <= FRowCount - 1; r += 2)
        WriteOneLineCell(colNo, r - 2, std::to_string(r / 2), false);
    for (int r = 2; r <= FRowCount - 1; r += 2) {
        WriteOneLineCell(colStation, r, FUnselectedMark, false);
        WriteOneLineCell(colHozAngle, r, FUnselectedMark, false);
        WriteOneLineCell(colAzimuth, r - 1, FUnselectedMark, false);
        WriteOneLineCell(colHozDist, r - 1, FUnselectedMark, false);
        WriteOneLineCell(colNorthing, r, FUnselectedMark, false);
        WriteOneLineCell(colEasting, r, FUnselectedMark, false);
    }
}

void TTravTable::ClearContents() {
    const std::string empty;
    SetCellText(colStation, 1, empty);
    SetCellText(colHozAngle, 1, FUnselectedMark);
    SetCellText(colAzimuth, 1, FUnselectedMark);
    SetCellText(colHozDist, 1, FUnselectedMark);
    SetCellText(colNorthing, 1, empty);
    SetCellText(colEasting, 1, empty);

    SetCellText(colStation, 2, FUnselectedMark);
    SetCellText(colHozAngle, 2, FUnselectedMark);
    SetCellText(colAzimuth, 2, empty);
    SetCellText(colHozDist, 2, empty);
    SetCellText(colNorthing, 2, FUnselectedMark);
    SetCellText(colEasting, 2, FUnselectedMark);

    for (int r = 3; r <= RowCount() - 2; r += 2) {
        SetCellText(colStation, r, empty);
        SetCellText(colHozAngle, r, empty);
        SetCellText(colAzimuth, r, FUnselectedMark);
        SetCellText(colHozDist, r, FUnselectedMark);
        SetCellText(colNorthing, r, empty);
        SetCellText(colEasting, r, empty);

        SetCellText(colStation, r - 1, FUnselectedMark);
        SetCellText(colHozAngle, r - 1, FUnselectedMark);
        SetCellText(colAzimuth, r - 1, empty);
        SetCellText(colHozDist, r - 1, empty);
        SetCellText(colNorthing, r - 1, FUnselectedMark);
        SetCellText(colEasting, r - 1, FUnselectedMark);
    }
    // The heights belong to the traverse as its angles do.
    for (int r = 1; r <= RowCount() - 3; ++r)
        SetCellText(colHeight, r, empty);
}

void TTravTable::ClearAllInput() {
    const std::string empty;
    for (int r = 1; r <= FRowCount - 1; ++r) {
        for (int c = colStation; c <= FColCount - 1; ++c)
            SetCellText(c, r, IsMarkedCell(c, r, FRowCount) ? FUnselectedMark : empty);
    }
}

bool TTravTable::Clear() {
    FInputList = std::make_unique<TInputList>();
    return true;
}

class TTravTable::TOwnCellTexts final : public TCellTexts {
public:
    explicit TOwnCellTexts(const TTravTable &table) : FTable(table) {}
    int RowCount() const override { return FTable.FRowCount; }
    std::string_view Cell(int col, int row) const override { return FTable.Cell(col, row); }
    bool ColumnEmpty(int col, int firstRow, int lastRow) const override {
        return FTable.IsColumnEmpty(col, firstRow, lastRow);
    }

private:
    const TTravTable &FTable;
};

TInputList &TTravTable::ReadInputData() {
    FInputList->Clear();
    FWarnings.clear();
    FFixedControlOK = false;
    FOpenTraverse = 0;
    TTraverseReading reading = ReadTraverse(TOwnCellTexts(*this));
    *FInputList = std::move(reading.List);
    FFixedControlOK = reading.FixedControlOK;
    FOpenTraverse = reading.OpenTraverse ? 1 : 0;
    for (const TBrokenCell &broken : FBrokenCells) {
        if (Cell(broken.Col, broken.Row) == broken.Text)
            FWarnings.push_back(
                TTableInputError::CellPlaceText(broken.Row, broken.Col) +
                ": the document's text held a line break, read as a space: " + QuoteForMessage(broken.Text));
    }
    FWarnings.insert(FWarnings.end(), reading.Warnings.begin(), reading.Warnings.end());
    return *FInputList;
}

void TTravTable::CheckObservationsGiven() const {
    tess::CheckObservationsGiven(TOwnCellTexts(*this), *FInputList);
}

// ---- Editing commands of the selected cells

std::string TTravTable::CopyCells(const TCellBlock &Block) const {
    const TCellBlock b = Block.Normalized();
    std::string text;
    for (int r = b.FirstRow; r <= b.LastRow; ++r) {
        for (int c = b.FirstCol; c <= b.LastCol; ++c) {
            if (c != b.FirstCol)
                text += '\t';
            if (!IsUnselectedCell(c, r))
                text += Cell(c, r);
        }
        text += '\n';
    }
    return text;
}

bool TTravTable::ClearCells(const TCellBlock &Block) {
    const TCellBlock b = Block.Normalized();
    return Recorded("Clear", b, [this, b] {
        for (int r = std::max(b.FirstRow, 1); r <= std::min(b.LastRow, FRowCount - 1); ++r) {
            for (int c = std::max(b.FirstCol, 1); c <= std::min(b.LastCol, FColCount - 1); ++c) {
                if (!IsUnselectedCell(c, r) && !CellText(c, r).empty())
                    SetCellText(c, r, std::string());
            }
        }
    });
}

std::string TTravTable::CutCells(const TCellBlock &Block) {
    std::string text = CopyCells(Block);
    const TCellBlock b = Block.Normalized();
    Recorded("Cut", b, [this, b] {
        for (int r = std::max(b.FirstRow, 1); r <= std::min(b.LastRow, FRowCount - 1); ++r) {
            for (int c = std::max(b.FirstCol, 1); c <= std::min(b.LastCol, FColCount - 1); ++c) {
                if (!IsUnselectedCell(c, r))
                    SetCellText(c, r, std::string());
            }
        }
    });
    return text;
}

TCellBlock TTravTable::PasteCells(int Col, int Row, const std::string &Text) {
    if (Text.empty())
        return TCellBlock::Cell(Col, Row);
    std::string text = WithLineFeeds(Text);
    // The line feed that ends the last row starts no row of its own.
    if (text.back() == '\n')
        text.pop_back();
    const std::vector<std::string> lines = SplitAt(text, '\n');
    std::size_t widest = 1;
    std::vector<std::vector<std::string>> fields;
    fields.reserve(lines.size());
    for (const std::string &line : lines) {
        fields.push_back(SplitAt(line, '\t'));
        widest = std::max(widest, fields.back().size());
    }
    const TCellBlock written{Col, Row, std::min(Col + static_cast<int>(widest) - 1, FColCount - 1),
                             std::min(Row + static_cast<int>(lines.size()) - 1, FRowCount - 1)};
    Recorded("Paste", written, [&] {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int r = Row + static_cast<int>(i);
            if (r < 1 || r > FRowCount - 1)
                break;
            for (std::size_t j = 0; j < fields[i].size(); ++j) {
                const int c = Col + static_cast<int>(j);
                if (c < 1 || c > FColCount - 1)
                    break;
                if (!IsUnselectedCell(c, r)) {
                    SetCellText(c, r, fields[i][j]);
                    PackAngleCell(c, r);
                }
            }
        }
    });
    return written;
}

void TTravTable::MoveRows(int FirstRow, int LastRow, int Shift) {
    // Values move, markers do not: every cell written takes the marker its
    // own place has in the table, so the first station keeps its blocked
    // angle cell whatever moves into row 1.
    auto moveRow = [this, Shift](int source) {
        const int target = source + Shift;
        for (int c = colStation; c <= FColCount - 1; ++c) {
            if (IsMarkedCell(c, target, FRowCount)) {
                PutCellValue(c, target, TCellValue{FUnselectedMark, false});
            } else {
                TCellValue value = IsUnselectedCell(c, source) ? TCellValue{} : GetCellValue(c, source);
                PutCellValue(c, target, value);
            }
        }
    };
    if (Shift > 0) {
        for (int r = LastRow; r >= FirstRow; --r)
            moveRow(r);
    } else {
        for (int r = FirstRow; r <= LastRow; ++r)
            moveRow(r);
    }
}

bool TTravTable::InsertStation(int Row) {
    const int station = StationRowOf(Row, FRowCount);
    const int lastLinkRow = FRowCount - 2;
    const int lastStationRow = lastLinkRow - 1;
    if (station == 0)
        return false;
    for (int r = lastStationRow; r <= lastLinkRow; ++r) {
        for (int c = colStation; c <= FColCount - 1; ++c) {
            if (!IsUnselectedCell(c, r) && !Trim(CellText(c, r)).empty())
                return false;
        }
    }
    Recorded("Insert station", TCellBlock{colStation, station, FColCount - 1, lastLinkRow}, [&] {
        MoveRows(station, lastLinkRow - 2, 2);
        for (int r = station; r <= station + 1; ++r) {
            for (int c = colStation; c <= FColCount - 1; ++c)
                SetCellText(c, r, IsMarkedCell(c, r, FRowCount) ? FUnselectedMark : std::string());
        }
    });
    return true;
}

bool TTravTable::DeleteStation(int Row) {
    const int station = StationRowOf(Row, FRowCount);
    const int lastLinkRow = FRowCount - 2;
    if (station == 0)
        return false;
    Recorded("Delete station", TCellBlock{colStation, station, FColCount - 1, lastLinkRow}, [&] {
        MoveRows(station + 2, lastLinkRow, -2);
        for (int r = lastLinkRow - 1; r <= lastLinkRow; ++r) {
            for (int c = colStation; c <= FColCount - 1; ++c)
                SetCellText(c, r, IsMarkedCell(c, r, FRowCount) ? FUnselectedMark : std::string());
        }
    });
    return true;
}

// ---- Undo

std::vector<TTravTable::TKeptValue> TTravTable::Snapshot(const TCellBlock &Area) const {
    const TCellBlock b = Area.Normalized();
    std::vector<TKeptValue> values;
    values.reserve(static_cast<std::size_t>(b.LastCol - b.FirstCol + 1) *
                   static_cast<std::size_t>(b.LastRow - b.FirstRow + 1));
    for (int r = b.FirstRow; r <= b.LastRow; ++r) {
        for (int c = b.FirstCol; c <= b.LastCol; ++c) {
            // Most cells of a table hold the marker: kept as a flag, not as
            // text; most of the others are empty, kept as nothing.
            const std::size_t i = Index(c, r);
            const std::uint32_t slot = i == NoCell ? EmptySlot : FSlots[i];
            if (slot == MarkSlot)
                values.push_back(TKeptValue{{}, true});
            else if (slot == EmptySlot)
                values.emplace_back();
            else
                values.push_back(TKeptValue{GetCellValue(c, r), false});
        }
    }
    return values;
}

bool TTravTable::Recorded(const std::string &Label, const TCellBlock &Area,
                          const std::function<void()> &Change) {
    const TCellBlock b = Area.Normalized();
    std::vector<TKeptValue> before = Snapshot(b);
    Change();
    std::vector<TKeptValue> after = Snapshot(b);
    TTableEdit edit;
    edit.Label = Label;
    const auto value = [this](TKeptValue &kept) {
        return kept.Marked ? TCellValue{FUnselectedMark, false} : std::move(kept.Value);
    };
    std::size_t i = 0;
    for (int r = b.FirstRow; r <= b.LastRow; ++r) {
        for (int c = b.FirstCol; c <= b.LastCol; ++c, ++i) {
            // The snapshots are not used again: their texts move into the step.
            if (!(before[i] == after[i]))
                edit.Changes.push_back({c, r, value(before[i]), value(after[i])});
        }
    }
    const bool changed = !edit.Changes.empty();
    AddUndoStep(std::move(edit));
    return changed;
}

void TTravTable::ApplyEdit(const TTableEdit &Edit, bool Forward) {
    for (const TTableEdit::TCellChange &change : Edit.Changes)
        PutCellValue(change.Col, change.Row, Forward ? change.After : change.Before);
}

bool TTravTable::Undo() {
    const TTableEdit *edit = FHistory.TakeUndo();
    if (edit != nullptr)
        ApplyEdit(*edit, false);
    return edit != nullptr;
}

bool TTravTable::Redo() {
    const TTableEdit *edit = FHistory.TakeRedo();
    if (edit != nullptr)
        ApplyEdit(*edit, true);
    return edit != nullptr;
}

} // namespace tess
