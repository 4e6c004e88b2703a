#include "screens/teste/link_pdf.h"

#include "core/app_context.h"
#include "core/link_rules.h"
#include "core/platform.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/plain_label.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace zentrix::teste {

namespace {

void showLinkDialog(QWidget *parent, const QString &address)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("linkPdfDialog");
    options.title = QStringLiteral("Link PDF");
    options.cancelText = QStringLiteral("Închide");
    auto *dialog = new FormDialog(options, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QLabel *label = plainLabel(address, dialog, {}, QStringLiteral("linkPdfAddress"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setWordWrap(true);
    dialog->body()->addWidget(label);
    dialog->open();
}

} // namespace

void deschidePdf(AppContext &context, QWidget *parent, const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (isWebLink(url) && context.platform().openUrl(url).ok)
        return;
    showLinkDialog(parent, trimmed);
}

} // namespace zentrix::teste
