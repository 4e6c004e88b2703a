#include "screens/teste/link_pdf.h"

#include "core/app_context.h"
#include "core/link_rules.h"
#include "core/platform.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/plain_label.h"

#include <QLabel>
#include <QPushButton>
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
    // The address is no stop of the keyboard (a label, read under the
    // title): the dialog opens on "Închide", as a message does.
    dialog->cancelButton()->setFocus();
    dialog->open();
}

} // namespace

void deschidePdf(PageWork &work, QWidget *parent, const QString &address)
{
    AppContext &context = work.context();
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!isWebLink(url)) {
        showLinkDialog(parent, trimmed);
        return;
    }
    // An opener that fails shows the link to copy, as one never handed on.
    work.run<OpenResult>(context.platform().openUrl(url), [parent, trimmed](const OpenResult &opened) {
        if (!opened.ok)
            showLinkDialog(parent, trimmed);
    });
}

} // namespace zentrix::teste
