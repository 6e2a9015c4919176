// The export progress window (TWinV2): a small tool window, always on top and centred on the
// screen, that shows what the running export does. The export flow shows and closes it through
// ExportProgress() (overview/report_export.h), which the window fills when it is created.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TWinV2;
}

namespace voradi {

class TWinV2 : public QWidget {
    Q_OBJECT
public:
    explicit TWinV2(QWidget* parent = nullptr);
    ~TWinV2() override;

    // Shows text in Label1, centres and shows the window without waiting, and repaints it.
    void ShowProgress(const QString& text);
    QString ProgressText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TWinV2> ui_;
};

// The one instance (nullptr before it is created).
extern TWinV2* WinV2;

} // namespace voradi
