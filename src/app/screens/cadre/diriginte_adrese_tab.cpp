#include "screens/cadre/diriginte_adrese_tab.h"

#include "services/cadre/cadre_api_service.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zentrix::cadre {

RowLook adresaLook(const AdresaElev &row)
{
    RowLook look;
    const bool complete = row.complete();
    look.circle = complete ? AppTheme::successLight : AppTheme::errorLight;
    look.glyph = complete ? glyphs::kCheck : glyphs::kCross;
    look.mark = complete ? AppTheme::success : AppTheme::error;
    look.glyphSays = complete ? QStringLiteral("adresă completată") : QStringLiteral("adresă necompletată");
    look.title = row.nume.lista;
    if (row.adresa) {
        if (!row.adresa->strada.isEmpty())
            look.lines << RowLine{row.adresa->strada + QLatin1Char(' ') + row.adresa->numar};
        if (!row.adresa->localitate.isEmpty())
            look.lines << RowLine{row.adresa->localitate};
    } else {
        if (!row.adresaText.isEmpty())
            look.lines << RowLine{row.adresaText};
        if (!row.localitate.isEmpty())
            look.lines << RowLine{row.localitate};
    }
    return look;
}

AdreseEleviTab::AdreseEleviTab(AppContext &context, QWidget *parent)
    : RegisterTab(context, QStringLiteral("adreseTab"), QStringLiteral("adreseList"), QStringLiteral("Adrese"),
                  &adresaLook, parent),
      m_band(new ProgressBand(QStringLiteral("Adrese completate: "),
                              {glyphs::kHome, AppTheme::teal, AppTheme::tealSurface, AppTheme::tealBar,
                               AppTheme::tealTrack}))
{
    setHeader(m_band);
    reload();
}

void AdreseEleviTab::reload()
{
    showRows(m_work->service<CadreApiService>()->getDiriginteAdrese());
}

void AdreseEleviTab::counted(const QList<AdresaElev> &rows)
{
    m_band->countComplete(rows);
}

namespace {

QLabel *caption(const QString &text, QWidget *parent)
{
    return plainLabel(text, parent, AppTheme::textStyle(AppTheme::fontBodyLarge, QColor(), true));
}

} // namespace

void AdreseEleviTab::editRow(int row)
{
    const std::optional<AdresaElev> found = rowAt(row);
    if (!found)
        return;
    const AdresaElev &pupil = *found;
    const AdresaDomiciliu record = pupil.adresa.value_or(AdresaDomiciliu{});
    auto *dialog = new FormDialog(editorOptions(QStringLiteral("adresaEditor"),
                                                QStringLiteral("Adresă — ") + pupil.nume.editor, 550),
                                  this);
    auto *form = new QWidget;
    auto *grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 8, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    QHash<QString, QLineEdit *> edits;
    int line = 0;
    // A field with its caption at (line, column), spanning span columns.
    const auto place = [&](const AdresaCamp &field, int column, int span) {
        auto *edit = new QLineEdit(record.*(field.value), form);
        edit->setObjectName(QStringLiteral("field_") + QLatin1String(field.key));
        edits.insert(QLatin1String(field.key), edit);
        grid->addWidget(dialog->addFieldLabel(field.label, edit), line, column, 1, span);
        grid->addWidget(edit, line + 1, column, 1, span);
    };
    const auto section = [&](const QString &text) {
        grid->addWidget(caption(text, form), line, 0, 1, 4);
        ++line;
    };
    const QList<AdresaCamp> &fields = adresaCampuri();
    section(QStringLiteral("Adresă domiciliu"));
    for (int i = 0; i < 5; ++i, line += 2)
        place(fields.at(i), 0, 4);
    for (int i = 5; i < 9; ++i)
        place(fields.at(i), i - 5, 1);
    line += 2;
    place(fields.at(9), 0, 4);
    line += 2;
    section(QStringLiteral("Date naștere"));
    place(fields.at(10), 0, 4);
    line += 2;
    place(fields.at(11), 0, 4);
    line += 2;
    section(QStringLiteral("Părinți"));
    place(fields.at(12), 0, 2);
    place(fields.at(13), 2, 2);
    line += 2;
    place(fields.at(14), 0, 2);
    place(fields.at(15), 2, 2);
    auto *scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("adresaForm"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    scroll->setMinimumHeight(420);
    dialog->body()->addWidget(scroll);

    runEditor(dialog, [edits, pupil](PageWork &work) {
        QHash<QString, QString> typed;
        for (auto it = edits.begin(); it != edits.end(); ++it)
            typed.insert(it.key(), it.value()->text());
        return work.writer<CadreApiService>()->saveDiriginteAdresa(pupil, typed);
    });
}

} // namespace zentrix::cadre
