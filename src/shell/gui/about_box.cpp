#include "shell/gui/about_box.h"

#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "shell/help_documents.h"
#include "shell/help_messages.h"
#include "ui_about_box.h"

namespace voradi {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui_(std::make_unique<::Ui::AboutBox>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    InstallFatalExceptionHandler(QLatin1String(kProgramAbortedSpaced));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui_->Maker->setText(QLatin1String(msg::kAboutMaker));
    // The link goes through the program's own opener (https only), never straight to the desktop.
    ui_->URL->setOpenExternalLinks(false);
    connect(ui_->URL, &QLabel::linkActivated, this, [](const QString& link) { OpenWebLink(link); });
    connect(ui_->fcShapeBtn3, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui_->Version->setText(QLatin1String(msg::kAboutVersion));
    setWindowTitle(QLatin1String(msg::kAboutCaption));
    // The web link only when the settings name a site the browser may be sent to.
    const QString site = WebSiteAddress();
    const bool link = IsWebLink(site);
    ui_->URL->setText(link ? QStringLiteral("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()) : QString());
    ui_->URL->setVisible(link);
}

} // namespace voradi
