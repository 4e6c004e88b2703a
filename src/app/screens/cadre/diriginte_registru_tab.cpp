#include "screens/cadre/diriginte_registru_tab.h"

#include "services/cadre/cadre_api_service.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zentrix::cadre {

namespace {

QString orDash(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("-");
}

} // namespace

RowLook registruLook(const RegistruElev &row)
{
    RowLook look;
    const bool complete = row.complete();
    look.circle = complete ? AppTheme::successLight : AppTheme::errorLight;
    look.glyph = complete ? glyphs::kCheck : glyphs::kCross;
    look.mark = complete ? AppTheme::success : AppTheme::error;
    look.title = row.nume.lista;
    if (complete) {
        look.lines << RowLine{QStringLiteral("Nr: ") + orDash(row.registru.numar) + QStringLiteral(" · Vol: ")
                              + orDash(row.registru.volumul) + QStringLiteral(" · Pag: ")
                              + orDash(row.registru.pagina)};
    } else {
        look.lines << RowLine{QStringLiteral("Fără date registru"), AppTheme::textSecondary};
    }
    return look;
}

RegistruMatricolTab::RegistruMatricolTab(AppContext &context, QWidget *parent)
    : RegisterTab(context, QStringLiteral("registruTab"), QStringLiteral("registruList"),
                  QStringLiteral("Registru matricol"), &registruLook, parent),
      m_band(new ProgressBand(QStringLiteral("Registru completat: "),
                              {glyphs::kBook, AppTheme::brown, AppTheme::brownSurface, AppTheme::brownBar,
                               AppTheme::brownTrack}))
{
    setHeader(m_band);
    reload();
}

void RegistruMatricolTab::reload()
{
    showRows(m_work->service<CadreApiService>()->getDiriginteRegistru());
}

void RegistruMatricolTab::counted(const QList<RegistruElev> &rows)
{
    m_band->countComplete(rows);
}

void RegistruMatricolTab::editRow(int row)
{
    const std::optional<RegistruElev> found = rowAt(row);
    if (!found)
        return;
    const RegistruElev &pupil = *found;
    auto *dialog = new FormDialog(editorOptions(QStringLiteral("registruEditor"),
                                                QStringLiteral("Registru Matricol — ") + pupil.nume.editor, 400),
                                  this);
    // Digits only; nine of them always read as a whole number.
    const auto digits = [dialog](const QString &name, const std::optional<QString> &value) {
        auto *edit = new QLineEdit(value.value_or(QString()), dialog);
        edit->setObjectName(name);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        return edit;
    };
    QLineEdit *numar = digits(QStringLiteral("field_numar"), pupil.registru.numar);
    auto *volumul = new QLineEdit(pupil.registru.volumul.value_or(QString()), dialog);
    volumul->setObjectName(QStringLiteral("field_volumul"));
    QLineEdit *pagina = digits(QStringLiteral("field_pagina"), pupil.registru.pagina);
    dialog->addField(QStringLiteral("Număr"), numar);
    dialog->addField(QStringLiteral("Volumul"), volumul);
    dialog->addField(QStringLiteral("Pagina"), pagina);

    runEditor(dialog, [numar, volumul, pagina, pupil](PageWork &work) {
        return work.writer<CadreApiService>()->saveDiriginteRegistru(pupil, numar->text(), volumul->text(),
                                                                     pagina->text());
    });
}

} // namespace zentrix::cadre
