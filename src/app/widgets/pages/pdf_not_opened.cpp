#include "widgets/pages/pdf_not_opened.h"

#include "widgets/forms/snack_bar.h"

#include <QBoxLayout>
#include <QDir>
#include <QWidget>

namespace zentrix {

QString pdfNotOpenedText(const QString &viewerMessage, const QString &path)
{
    return QStringLiteral("Nu s-a putut deschide PDF: ") + viewerMessage + QStringLiteral("\nSalvat: ")
           + QDir::toNativeSeparators(path);
}

SnackBar *showPdfNotOpened(QBoxLayout *place, const QString &viewerMessage, const QString &path)
{
    QWidget *page = place ? place->parentWidget() : nullptr;
    if (!page || !page->isVisible())
        return nullptr;
    return SnackBar::showIn(place, pdfNotOpenedText(viewerMessage, path), SnackBar::neutral);
}

} // namespace zentrix
