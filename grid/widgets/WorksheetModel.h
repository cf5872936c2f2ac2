// A Qt table model over a worksheet. It holds no copy of the cells: every
// call of data() reads the sheet, so a 2000-row sheet costs nothing to show.
// Row and column counts belong to the grid and do not follow how far the sheet
// is filled.
#pragma once

#include "sheet/Worksheet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>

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

class WorksheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The sheet must outlive the model.
    explicit WorksheetModel(sheet::Worksheet &sheet, QObject *parent = nullptr);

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
    int rows_ = 0;
    int columns_ = 0;
    bool editable_ = true;
};

} // namespace tess::grid
