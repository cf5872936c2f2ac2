// What a recorded page draws, read back from its commands: line segments
// with their pen width and texts with their position and width.
#pragma once

#include "print/Metafile.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <vector>

namespace tess::test {

// Fonts need a GUI application; one is made on first use.
class GuiTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_print";
            static char *argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
    }
};

struct Segment {
    int X1, Y1, X2, Y2, Width;
    bool Vertical() const { return X1 == X2; }
    bool Horizontal() const { return Y1 == Y2; }
};

struct PlacedText {
    QString Text;
    int X, Y, Width, Height, PixelSize;
};

struct PageContent {
    std::vector<Segment> Segments;
    std::vector<PlacedText> Texts;

    const PlacedText *Find(const QString &text) const {
        for (const PlacedText &t : Texts)
            if (t.Text == text)
                return &t;
        return nullptr;
    }
    std::vector<const PlacedText *> All(const QString &text) const {
        std::vector<const PlacedText *> found;
        for (const PlacedText &t : Texts)
            if (t.Text == text)
                found.push_back(&t);
        return found;
    }
};

inline PageContent Inspect(const TlmfImage &page) {
    PageContent content;
    QPoint at;
    int width = 1;
    QFont font;
    for (const auto &command : page.Commands()) {
        if (auto *move = dynamic_cast<const TlmfMoveTo *>(command.get())) {
            at = QPoint(move->px, move->py);
        } else if (auto *line = dynamic_cast<const TlmfLineTo *>(command.get())) {
            content.Segments.push_back({at.x(), at.y(), line->px, line->py, width});
            at = QPoint(line->px, line->py);
        } else if (auto *pen = dynamic_cast<const TlmfPen *>(command.get())) {
            width = pen->Pen.width();
        } else if (auto *f = dynamic_cast<const TlmfFont *>(command.get())) {
            font = f->Font;
            font.setPixelSize(-f->Height);
        } else if (auto *text = dynamic_cast<const TlmfText *>(command.get())) {
            content.Texts.push_back({text->Text, text->px, text->py,
                                     QFontMetrics(font).horizontalAdvance(text->Text),
                                     QFontMetrics(font).height(), font.pixelSize()});
        }
    }
    return content;
}

} // namespace tess::test
