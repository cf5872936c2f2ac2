// A Qt table model over a worksheet. It holds no copy of the cells: every
// call of data() reads the sheet, so a 2000-row sheet costs nothing to show.
// Row and column counts belong to the grid and do not follow how far the sheet
// is filled. The values may live in a store of their own (CellValues), the
// sheet then giving the formats alone.
#pragma once

#include "sheet/Worksheet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>

#include <string>

namespace tess::grid {

// Conversions between worksheet formats and Qt, shared by the model and the
// cell painter.
QColor ToQColor(sheet::Color color);
// Qt alignment flags of a format; the spreadsheet defaults are a number to
// the right, anything else to the left, and the bottom of the cell.
Qt::Alignment CellAlignment(const sheet::CellFormat &format, sheet::CellKind kind);
// The font as Qt draws it (point size; name as stored, resolved by Qt's
// font substitution).
QFont ToQFont(const sheet::Font &font);
// Text as a cell shows it: CR LF and lone CR become line breaks.
QString ShownText(const std::string &text);

// The values a grid shows and edits, (row, col) as in the worksheet. By
// default the worksheet's own; a grid whose cells belong to a model of their
// own (the input grid's table) shows them through one of these, and its
// worksheet keeps the formats, merges and sizes alone.
class CellValues {
public:
    virtual sheet::CellKind kind(int row, int col) const = 0;
    // A text as it is, a number as its shortest exact text, "" when empty.
    virtual std::string cellText(int row, int col) const = 0;
    // The value of a number cell; 0 for other kinds.
    virtual double number(int row, int col) const = 0;
    // A text cell; empty text leaves the cell without value.
    virtual void setText(int row, int col, const std::string &text) = 0;
    virtual void setNumber(int row, int col, double value) = 0;
    // Text as typed: a number text (sheet::readTypedNumber) becomes a number.
    virtual void setCellFromTyped(int row, int col, const std::string &text) = 0;

protected:
    ~CellValues() = default;
};

// The values of a worksheet itself.
class SheetCellValues final : public CellValues {
public:
    // The sheet must outlive the values.
    explicit SheetCellValues(sheet::Worksheet &sheet) : sheet_(sheet) {}
    sheet::CellKind kind(int row, int col) const override { return sheet_.kind(row, col); }
    std::string cellText(int row, int col) const override { return sheet_.cellText(row, col); }
    double number(int row, int col) const override { return sheet_.cell(row, col).number(); }
    void setText(int row, int col, const std::string &text) override { sheet_.setText(row, col, text); }
    void setNumber(int row, int col, double value) override { sheet_.setNumber(row, col, value); }
    void setCellFromTyped(int row, int col, const std::string &text) override {
        sheet_.setCellFromTyped(row, col, text);
    }

private:
    sheet::Worksheet &sheet_;
};

class WorksheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The sheet must outlive the model; the values are the sheet's own.
    explicit WorksheetModel(sheet::Worksheet &sheet, QObject *parent = nullptr);

    // Shows values instead of the sheet's own (they must stay valid while
    // the model is read); the sheet still gives every format.
    void setValues(CellValues &values);
    const CellValues &values() const { return *values_; }
    CellValues &values() { return *values_; }
    // The cell as displayed: a number through its number format, a text as it is.
    std::string displayText(int row, int col) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Display: the cell as formatted; Edit: the editor text (a number as its
    // shortest exact text); also background, foreground, font and alignment.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edit role: the text as typed (a number text becomes a number cell).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Column letters A, B, ... AA ... and row numbers from 1.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Changes the counts (a model reset: views lose spans, sizes and the
    // current cell, which the grid restores).
    void setDimensions(int rows, int columns);
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }

    // Tells the views that values or formats in range changed; the part
    // outside the model is dropped.
    void cellsChanged(const sheet::CellRange &range);

    // "A" for 0, "Z" for 25, "AA" for 26.
    static QString ColumnLetters(int col);

private:
    sheet::Worksheet &sheet_;
    SheetCellValues sheetValues_;
    CellValues *values_ = &sheetValues_;
    int rows_ = 0;
    int columns_ = 0;
    bool editable_ = true;
};

} // namespace tess::grid
