#include "screens/scim/scim_detaliu_dialog.h"

#include "screens/scim/scim_cards.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/look.h"
#include "widgets/accessible_marks.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/shown_children_accessible.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zentrix::scim {

namespace {

const QString kScimDash = QStringLiteral("—");

QLabel *scimSectionHeader(const QString &title, QWidget *parent, const QColor &color = AppTheme::textSecondary)
{
    QLabel *label = plainLabel(title, parent);
    QFont font = label->font();
    font.setPixelSize(AppTheme::fontHint);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    label->setFont(font);
    setTextColor(label, color);
    label->setContentsMargins(0, 4, 0, 6);
    return label;
}

// A section of lines under its header; each line is read with the
// section's name (spoken: "Temei legal: Legea 1/2011 — …"), as a screen
// reader that lands on it meets it without the header.
void scimAddLines(QVBoxLayout *column, QWidget *parent, const QString &title, const QString &spoken,
                  const QStringList &lines, const QColor &color = QColor())
{
    if (lines.isEmpty())
        return;
    column->addSpacing(12);
    column->addWidget(scimSectionHeader(title, parent, color.isValid() ? color : AppTheme::textSecondary));
    for (const QString &line : lines) {
        QLabel *label = captionedValueLabel(spoken, line, parent);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setContentsMargins(0, 2, 0, 2);
        setTextStyle(label, AppTheme::fontCaption, QFont::Normal, color.isValid() ? color : AppTheme::textPrimary);
        column->addWidget(label);
    }
}

} // namespace

ScimDetaliuDialog::ScimDetaliuDialog(const ScimTemplateDetaliu &d, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("scimDetaliuDialog"));
    // A pop-up: it holds the input like a modal dialog and closes on a
    // click outside it (and on Escape).
    setWindowFlags(Qt::Popup);
    setModal(true);
    const QString title = d.cod + QStringLiteral(" · ") + d.denumire;
    setWindowTitle(title);
    setAccessibleName(spokenWords(title));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);

    auto *titleRow = new QHBoxLayout;
    auto *dot = new QLabel(this);
    dot->setFixedSize(12, 12);
    setSurface(dot, {statusColor(d.status), QColor(), 6});
    // The dot's colour says the status: read as words.
    dot->setAccessibleName(QStringLiteral("Status: ") + statusLabel(d.status));
    titleRow->addWidget(dot, 0, Qt::AlignVCenter);
    titleRow->addSpacing(8);
    QLabel *titleLabel = plainLabel(title, this, {}, QStringLiteral("scimDetaliuTitlu"));
    titleLabel->setWordWrap(true);
    setTextStyle(titleLabel, AppTheme::fontBodyLarge, QFont::DemiBold);
    titleRow->addWidget(titleLabel, 1);
    layout->addLayout(titleRow);
    // It speaks of the template the title names: read after the title.
    readMarkAfter(dot, titleLabel);
    layout->addSpacing(12);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scimDetaliuContinut"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(0);
    column->addWidget(scimSectionHeader(QStringLiteral("PROPRIETĂȚI"), content));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(0, 160);
    grid->setColumnStretch(1, 1);
    QList<QPair<QString, QString>> rows{
        {QStringLiteral("Compartiment"), d.compartimentNume},
        {QStringLiteral("Categorie"), d.categorieText()},
        {QStringLiteral("Tip document"), d.tip},
        {QStringLiteral("Status"), statusLabel(d.status)},
        {QStringLiteral("Versiune"), d.versiuneCurenta.value_or(kScimDash)},
        {QStringLiteral("Are docx"), d.docxText()},
        {QStringLiteral("Auto-populare"), d.autoPopulare ? QStringLiteral("DA ⚡") : QStringLiteral("nu")},
        {QStringLiteral("Necesită revizuire"), d.necesitaRevizuire ? QStringLiteral("DA ⚠") : QStringLiteral("nu")},
        {QStringLiteral("Sursă model"), d.sursaModel.value_or(kScimDash)},
        {QStringLiteral("Ultima act. formă"), d.dataForma.value_or(kScimDash)},
        {QStringLiteral("Ultima act. legislativă"), d.dataLegislativa.value_or(kScimDash)},
    };
    if (!d.observatii.isEmpty())
        rows << QPair<QString, QString>{QStringLiteral("Observații"), d.observatii};
    int row = 0;
    for (const auto &[label, value] : rows) {
        QLabel *name = plainLabel(label + QLatin1Char(':'), content);
        setTextStyle(name, AppTheme::fontBody, QFont::DemiBold);
        markCaptionOfValue(name);
        // Read as the caption and its value ("Compartiment: Management").
        QLabel *text = captionedValueLabel(label, value, content, QStringLiteral("scimProprietate"));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        setTextStyle(text, AppTheme::fontBody);
        grid->addWidget(name, row, 0, Qt::AlignTop);
        grid->addWidget(text, row, 1);
        ++row;
    }
    column->addLayout(grid);
    scimAddLines(column, content, QStringLiteral("TEMEI LEGAL (BIBLIOGRAFIE)"), QStringLiteral("Temei legal"),
                 d.referinteLegale);
    scimAddLines(column, content, QStringLiteral("ISTORIC VERSIUNI"), QStringLiteral("Versiune"), d.versiuni);
    scimAddLines(column, content, QStringLiteral("IMPACTURI LEGISLATIVE NEREDRESATE"),
                 QStringLiteral("Impact legislativ neredresat"), d.impacturi, AppTheme::errorDark);
    column->addStretch();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scimDetaliuScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->setMinimumWidth(640);
    scroll->setAccessibleName(QStringLiteral("Detalii template"));
    layout->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (d.canOpen()) {
        m_open = makeFilledButton(QStringLiteral("Deschide în Word"), this, QStringLiteral("scimDeschideWord"));
        setVariant(m_open, variant::kSuccess);
        connect(m_open, &QPushButton::clicked, this, [this] {
            accept();
            Q_EMIT openRequested();
        });
        buttons->addWidget(m_open);
    }
    QPushButton *close = makeTextButton(QStringLiteral("Închide"), this, QStringLiteral("scimInchide"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    keepButtonRowLast(this, {m_open, close});
    // The dialog opens on a named control: its title is announced with
    // "Închide", and Shift+Tab reaches the details.
    close->setFocus();
    resize(700, 560);
}

} // namespace zentrix::scim
