// The plot window's dialogs and the DXF reader's busy indicator and message
// boxes, behind one interface so that offscreen tests can answer them.
#pragma once

#include "dxf/DxfReader.h"

#include <QString>

class QWidget;

namespace tess::plot {

class TPlotPrompts {
public:
    virtual ~TPlotPrompts() = default;
    // A message box with an exclamation icon and OK.
    virtual void ErrorBox(QWidget *parent, const QString &title, const QString &text) = 0;
    // A warning with OK and Cancel; true for OK.
    virtual bool WarningOkCancel(QWidget *parent, const QString &title, const QString &text) = 0;
    // A plain message with OK.
    virtual void ShowMessage(QWidget *parent, const QString &text) = 0;
    // The save dialog for a DXF file; empty when cancelled.
    // startFolder: where the dialog opens.
    virtual QString SaveDxfFileName(QWidget *parent, const QString &startFolder) = 0;
};

// The real Qt dialogs.
class TQtPlotPrompts : public TPlotPrompts {
public:
    void ErrorBox(QWidget *parent, const QString &title, const QString &text) override;
    bool WarningOkCancel(QWidget *parent, const QString &title, const QString &text) override;
    void ShowMessage(QWidget *parent, const QString &text) override;
    QString SaveDxfFileName(QWidget *parent, const QString &startFolder) override;
};

// The filter of the save dialog, in Qt's form.
inline constexpr const char *kDxfFilter = "Autocad DXF  (*.dxf);;All files (*)";

// The reader's progress on the busy indicator and its messages through the
// prompts; the reader's texts are shown as they are, line breaks included.
class TQtReaderUi : public dxf::DxfReaderUi {
public:
    TQtReaderUi(QWidget *form, TPlotPrompts &prompts) : FForm(form), FPrompts(prompts) {}

    void SetProgress(int64_t position, int64_t maximum) override;
    void StepProgress() override;
    void Thinking(const std::string &text) override;
    void Thinking_bar(const std::string &text) override;
    void Stopped_thinking() override;
    void Pause(int milliseconds) override;
    void ErrorBox(const std::string &title, const std::string &text) override;
    bool WarningOkCancel(const std::string &title, const std::string &text) override;
    void Message(const std::string &text) override;

private:
    QWidget *FForm;
    TPlotPrompts &FPrompts;
    int64_t FMaximum = 0;
};

// A reader text for a Qt message box: bytes that are not UTF-8 are kept as
// Latin-1 characters, a CR LF or a lone CR becomes a line break.
QString ReaderText(const std::string &text);

} // namespace tess::plot
