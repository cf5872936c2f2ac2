// What the DXF commands share: the reader's message boxes as lines on
// standard error, and the save of a drawing.
#pragma once

#include "app/CliSupport.h"
#include "dxf/DxfReader.h"

#include <ostream>
#include <string>

namespace tess::cli {

// Message boxes become lines on standard error; a warning answers OK so
// reading goes on, as far as it can.
class TStderrReaderUi : public dxf::DxfReaderUi {
public:
    explicit TStderrReaderUi(std::ostream &err) : FErr(err) {}
    bool RaisedError = false;

    void Thinking(const std::string &text) override {
        // A section that is there but cannot be read matters, as every
        // message does; the scanning note is routine.
        if (text.rfind("No ", 0) == 0) {
            RaisedError = true;
            Line(text);
        }
    }
    void ErrorBox(const std::string &title, const std::string &text) override {
        RaisedError = true;
        Line(title + ": " + text);
    }
    bool WarningOkCancel(const std::string &title, const std::string &text) override {
        RaisedError = true;
        Line(title + ": " + text);
        return true;
    }
    void Message(const std::string &text) override { Line(text); }

private:
    // The reader breaks its messages with CR LF; those breaks become indented
    // continuation lines. Anything else that moves the cursor (a line break
    // in a path) is escaped.
    void Line(const std::string &text) {
        std::vector<std::string> parts(1);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                if (i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                parts.emplace_back();
            } else {
                parts.back() += text[i];
            }
        }
        while (parts.size() > 1 && parts.back().empty())
            parts.pop_back();
        FErr << "tessarovinda: ";
        for (std::size_t i = 0; i < parts.size(); ++i)
            FErr << (i > 0 ? "\n  " : "") << QuoteControls(parts[i]);
        FErr << '\n';
    }
    std::ostream &FErr;
};

// A drawing that could not be saved stops the command with the error line
// of every other output (CannotWrite).
void SaveDrawing(dxf::DXF_Object &drawing, const std::string &path);

} // namespace tess::cli
