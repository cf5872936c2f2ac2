#include "grid/widgets/WorksheetModel.h"

#include "sheet/NumberFormat.h"

#include <algorithm>

namespace tess::grid {

QColor ToQColor(sheet::Color color) {
    return QColor(color.red, color.green, color.blue);
}

Qt::Alignment CellAlignment(const sheet::CellFormat &format, sheet::CellKind kind) {
    Qt::Alignment flags;
    switch (format.horizontalAlignment) {
    case sheet::HorizontalAlignment::Left:
        flags = Qt::AlignLeft;
        break;
    case sheet::HorizontalAlignment::Center:
        flags = Qt::AlignHCenter;
        break;
    case sheet::HorizontalAlignment::Right:
        flags = Qt::AlignRight;
        break;
    case sheet::HorizontalAlignment::Default:
        flags = kind == sheet::CellKind::Number ? Qt::AlignRight : Qt::AlignLeft;
        break;
    }
    switch (format.verticalAlignment) {
    case sheet::VerticalAlignment::Top:
        flags |= Qt::AlignTop;
        break;
    case sheet::VerticalAlignment::Center:
        flags |= Qt::AlignVCenter;
        break;
    case sheet::VerticalAlignment::Bottom:
    case sheet::VerticalAlignment::Default:
        flags |= Qt::AlignBottom;
        break;
    }
    return flags;
}

QFont ToQFont(const sheet::Font &font) {
    QFont result(QString::fromStdString(font.name));
    if (font.sizePt > 0)
        result.setPointSizeF(font.sizePt);
    result.setBold(font.style.bold);
    result.setItalic(font.style.italic);
    result.setUnderline(font.style.underline);
    result.setStrikeOut(font.style.strikeOut);
    return result;
}

QString ShownText(const std::string &text) {
    QString shown = QString::fromStdString(text);
    if (shown.contains(QLatin1Char('\r'))) {
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return shown;
}

WorksheetModel::WorksheetModel(sheet::Worksheet &sheet, QObject *parent)
    : QAbstractTableModel(parent), sheet_(sheet), sheetValues_(sheet) {}

void WorksheetModel::setValues(CellValues &values) {
    beginResetModel();
    values_ = &values;
    endResetModel();
}

std::string WorksheetModel::displayText(int row, int col) const {
    if (values_->kind(row, col) == sheet::CellKind::Number)
        return sheet::formatNumber(values_->number(row, col), sheet_.format(row, col).numberFormat);
    return values_->cellText(row, col);
}

int WorksheetModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rows_;
}

int WorksheetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant WorksheetModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return ShownText(displayText(row, col));
    case Qt::EditRole:
        return QString::fromStdString(values_->cellText(row, col));
    case Qt::BackgroundRole: {
        const auto &background = sheet_.format(row, col).background;
        return background ? QVariant(ToQColor(*background)) : QVariant();
    }
    case Qt::ForegroundRole:
        return ToQColor(sheet_.effectiveFont(row, col).color);
    case Qt::FontRole:
        return ToQFont(sheet_.effectiveFont(row, col));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CellAlignment(sheet_.format(row, col), values_->kind(row, col)));
    default:
        return {};
    }
}

bool WorksheetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !editable_)
        return false;
    // The sheet's change listener, or the store of the values, tells the views.
    values_->setCellFromTyped(index.row(), index.column(), value.toString().toStdString());
    return true;
}

Qt::ItemFlags WorksheetModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable_)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant WorksheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return ColumnLetters(section);
    return QString::number(section + 1);
}

void WorksheetModel::setDimensions(int rows, int columns) {
    rows = std::clamp(rows, 0, sheet::MaxRows);
    columns = std::clamp(columns, 0, sheet::MaxColumns);
    if (rows == rows_ && columns == columns_)
        return;
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
}

void WorksheetModel::setEditable(bool editable) {
    editable_ = editable;
}

void WorksheetModel::cellsChanged(const sheet::CellRange &range) {
    const sheet::CellRange area = range.normalized();
    if (rows_ == 0 || columns_ == 0 || area.firstRow >= rows_ || area.firstCol >= columns_)
        return;
    emit dataChanged(index(std::max(area.firstRow, 0), std::max(area.firstCol, 0)),
                     index(std::min(area.lastRow, rows_ - 1), std::min(area.lastCol, columns_ - 1)));
}

QString WorksheetModel::ColumnLetters(int col) {
    QString letters;
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

} // namespace tess::grid
