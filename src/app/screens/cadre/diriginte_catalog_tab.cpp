#include "screens/cadre/diriginte_catalog_tab.h"

#include "core/app_context.h"
#include "core/link_rules.h"
#include "core/platform.h"
#include "services/cadre/cadre_api_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/forms/suggestion_list.h"
#include "widgets/theme/theme.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace zentrix::cadre {

namespace {

const QString kPurtare = QStringLiteral("PURTARE");

QCoro::Task<CatalogData> loadCatalog(std::shared_ptr<CadreApiService> service)
{
    CatalogData data;
    data.catalog = co_await service->getCatalogOrdine();
    // The two lists are asked for together; both are awaited.
    QCoro::Task<CatalogLookups> lookups = service->getCatalogOrdineLookups();
    QCoro::Task<QList<CadruDisciplina>> cadre = service->getCatalogOrdineCadreDiscipline();
    data.lookups = co_await std::move(lookups);
    data.cadre = co_await std::move(cadre);
    co_return data;
}

} // namespace

Coloana25 coloana25(const QList<ProfesorColoana> &rows)
{
    for (const ProfesorColoana &row : rows) {
        if (!row.esteColoana25())
            continue;
        return row.disciStandard.toUpper().contains(kPurtare) ? Coloana25::Purtare : Coloana25::AltaDisciplina;
    }
    return Coloana25::Lipsa;
}

bool isEmptyHeader(const std::optional<CatalogHeader> &header)
{
    if (!header)
        return true;
    const CatalogHeader &h = *header;
    for (const QString *text : {&h.denumireMinister, &h.unitateaDeInvatamant, &h.localitatea, &h.judet,
                                &h.denumireClasa, &h.nivelInv, &h.anulScolar, &h.director, &h.diriginte,
                                &h.secretar})
        if (!text->isEmpty())
            return false;
    return h.idCatalogOrdineDisciplinePredate == 0 && !h.idFiliera && !h.idProfil && !h.idSpecializareCalificare
           && !h.idDomeniu;
}

RowLook coloanaLook(const ProfesorColoana &row)
{
    RowLook look;
    const bool conduct = row.esteColoana25();
    look.circle = conduct ? AppTheme::warningLight : AppTheme::indigoLight;
    look.mark = conduct ? AppTheme::warningDeep : AppTheme::indigoDeep;
    look.badge = QString::number(row.ordine);
    look.title = row.numelePrenumele;
    QString subject = row.disciplina.isEmpty() ? row.disciStandard : row.disciplina;
    if (!row.cdsOptional.isEmpty())
        subject += QStringLiteral(" (") + row.cdsOptional + QLatin1Char(')');
    look.lines << RowLine{subject};
    return look;
}

// --- the tab -----------------------------------------------------------------------

namespace {

QFrame *band(const QString &name, const QColor &surface, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    setSurface(frame, {surface, {}, 12});
    return frame;
}

} // namespace

CatalogOrdineTab::CatalogOrdineTab(AppContext &context, QWidget *parent)
    : DiriginteTab(context, QStringLiteral("catalogTab"), QStringLiteral("coloaneList"), parent),
      m_rows(new RegisterRowsModel<ProfesorColoana>(&coloanaLook, this, QStringLiteral("șterge disciplina")))
{
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(0);

    // No header yet.
    m_unset = new QWidget(top);
    m_unset->setObjectName(QStringLiteral("catalogUnset"));
    auto *unset = new QVBoxLayout(m_unset);
    auto *unsetIcon = new QLabel(m_unset);
    unsetIcon->setPixmap(glyphIcon(glyphs::kBook, AppTheme::textMuted, 64).pixmap(64, 64));
    unsetIcon->setAlignment(Qt::AlignCenter);
    QLabel *unsetText = plainLabel(QStringLiteral("Catalogul nu este configurat"), m_unset,
                                   AppTheme::textStyle(AppTheme::fontHeading), QStringLiteral("unsetText"));
    unsetText->setAlignment(Qt::AlignCenter);
    QPushButton *configure =
        makeFilledButton(QStringLiteral("Configurează catalogul"), m_unset, QStringLiteral("configureButton"));
    connect(configure, &QPushButton::clicked, this, &CatalogOrdineTab::showHeaderForm);
    unset->addStretch();
    unset->addWidget(unsetIcon);
    unset->addSpacing(12);
    unset->addWidget(unsetText);
    unset->addSpacing(16);
    unset->addWidget(configure, 0, Qt::AlignHCenter);
    unset->addStretch();
    column->addWidget(m_unset);

    // The header card, its buttons, the columns' title and the column-25 notice.
    m_headerCard = new QWidget(top);
    auto *configured = new QVBoxLayout(m_headerCard);
    configured->setContentsMargins(0, 0, 0, 0);
    configured->setSpacing(0);
    QFrame *card = band(QStringLiteral("headerCard"), AppTheme::indigoSurface, m_headerCard);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 12, 16, 12);
    auto *titleRow = new QHBoxLayout;
    auto *cardIcon = new QLabel(card);
    cardIcon->setPixmap(glyphIcon(glyphs::kBook, AppTheme::schoolAccount, 22).pixmap(22, 22));
    titleRow->addWidget(cardIcon);
    titleRow->addWidget(plainLabel(QStringLiteral("Antet Catalog"), card,
                                   AppTheme::textStyle(AppTheme::fontHeading, QColor(), true)), 1);
    auto *editHeader = new QToolButton(card);
    editHeader->setObjectName(QStringLiteral("editHeaderIcon"));
    // The blue pencil, deepened until it reads on the card's light indigo:
    // the button's only sign.
    editHeader->setIcon(glyphIcon(
        glyphs::kNotes, AppTheme::readable(AppTheme::accentBlue, AppTheme::indigoSurface, AppTheme::kIconContrast).ink,
        20));
    // Shown at the size it is drawn at: a tool button's own smaller size
    // would shrink its strokes below a pixel and a half.
    editHeader->setIconSize(QSize(20, 20));
    editHeader->setToolTip(QStringLiteral("Editează antet"));
    editHeader->setAccessibleName(QStringLiteral("Editează antet"));
    editHeader->setAutoRaise(true);
    connect(editHeader, &QToolButton::clicked, this, &CatalogOrdineTab::showHeaderForm);
    titleRow->addWidget(editHeader);
    cardColumn->addLayout(titleRow);
    m_headerLines = new QVBoxLayout;
    m_headerLines->setSpacing(2);
    cardColumn->addLayout(m_headerLines);
    configured->addWidget(card);
    configured->addSpacing(16);
    auto *buttons = new QHBoxLayout;
    QPushButton *editButton = makeFilledButton(QStringLiteral("Editează Antet"), m_headerCard, QStringLiteral("editHeaderButton"));
    QPushButton *pdfButton = makeTextButton(QStringLiteral("Descarcă PDF Catalog"), m_headerCard, QStringLiteral("pdfButton"));
    pdfButton->setIcon(glyphIcon(glyphs::kFolder, AppTheme::error, 18));
    connect(editButton, &QPushButton::clicked, this, &CatalogOrdineTab::showHeaderForm);
    connect(pdfButton, &QPushButton::clicked, this, &CatalogOrdineTab::openStoredPdf);
    buttons->addWidget(editButton);
    buttons->addSpacing(12);
    buttons->addWidget(pdfButton);
    buttons->addStretch();
    configured->addLayout(buttons);
    configured->addSpacing(24);
    auto *columnsRow = new QHBoxLayout;
    columnsRow->addWidget(plainLabel(QStringLiteral("Discipline / Profesori"), m_headerCard,
                                     AppTheme::textStyle(AppTheme::fontHeading, QColor(), true)), 1);
    QPushButton *add = makeFilledButton(QStringLiteral("Adaugă"), m_headerCard, QStringLiteral("addColumnButton"));
    connect(add, &QPushButton::clicked, this, [this] { showColumnForm(-1); });
    columnsRow->addWidget(add);
    configured->addLayout(columnsRow);
    configured->addSpacing(8);
    m_notice = plainLabel(QString(), m_headerCard, QString(), QStringLiteral("coloana25Notice"));
    m_notice->setWordWrap(true);
    configured->addWidget(m_notice);
    m_noColumns = plainLabel(QStringLiteral("Nu există discipline adăugate"), m_headerCard,
                             AppTheme::textStyle(AppTheme::fontBody, AppTheme::textSecondary), QStringLiteral("noColumnsText"));
    m_noColumns->setAlignment(Qt::AlignCenter);
    m_noColumns->setContentsMargins(32, 32, 32, 32);
    configured->addWidget(m_noColumns);
    column->addWidget(m_headerCard);
    // The columns' list takes the room: it grows with its rows and scrolls
    // together with the header card above it.
    takeListOut();
    list()->setFitsRows(true);
    column->addWidget(list());
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("catalogScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(top);
    setSurface(scroll, {});
    setHeader(scroll);

    showRegisterRows(m_rows, QStringLiteral("Discipline și profesori"));
    connect(list(), &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == kDeleteAction)
            confirmDelete(index.row());
    });
    // A write run by the tab (a column's deletion) is followed by a fresh
    // read of the grade book.
    m_work->setSuccessForm({[this] { reload(); }});
    reload();
}

void CatalogOrdineTab::reload()
{
    loadRows<CatalogData>(loadCatalog(m_work->service<CadreApiService>()),
                          [this](CatalogData data) { return show(std::move(data)); });
}

bool CatalogOrdineTab::show(CatalogData data)
{
    m_data = std::move(data);
    const bool unset = isEmptyHeader(m_data.catalog.header);
    m_unset->setVisible(unset);
    m_headerCard->setVisible(!unset);
    m_rows->setItems(unset ? QList<ProfesorColoana>() : m_data.catalog.profesori);
    list()->setVisible(!unset && m_rows->rowCount() > 0);
    m_noColumns->setVisible(!unset && m_rows->rowCount() == 0);
    rebuildHeader();
    switch (coloana25(m_data.catalog.profesori)) {
    case Coloana25::Lipsa:
        m_notice->setText(QStringLiteral("Coloana 25 (PURTARE) nu este configurată!"));
        setSurface(m_notice, {AppTheme::errorSurface, {}, 8, 12, false, AppTheme::error});
        m_notice->show();
        break;
    case Coloana25::AltaDisciplina:
        m_notice->setText(QStringLiteral("Coloana 25 ar trebui să fie PURTARE"));
        setSurface(m_notice, {AppTheme::warningSurface, {}, 8, 12, false, AppTheme::warningText});
        m_notice->show();
        break;
    case Coloana25::Purtare:
        m_notice->clear();
        m_notice->hide();
        break;
    }
    return true;
}

void CatalogOrdineTab::rebuildHeader()
{
    while (QLayoutItem *item = m_headerLines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_data.catalog.header)
        return;
    const CatalogHeader &h = *m_data.catalog.header;
    const QList<QPair<QString, QString>> lines = {
        {QStringLiteral("Minister"), h.denumireMinister}, {QStringLiteral("Unitate"), h.unitateaDeInvatamant},
        {QStringLiteral("Localitatea"), h.localitatea},   {QStringLiteral("Județul"), h.judet},
        {QStringLiteral("Clasa"), h.denumireClasa},       {QStringLiteral("Nivel"), h.nivelInv},
        {QStringLiteral("An școlar"), h.anulScolar},      {QStringLiteral("Director"), h.director},
        {QStringLiteral("Diriginte"), h.diriginte},       {QStringLiteral("Secretar"), h.secretar},
    };
    for (const auto &[label, value] : lines) {
        if (value.isEmpty())
            continue;
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("headerLine"));
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 2, 0, 2);
        QLabel *caption = plainLabel(label + QLatin1Char(':'), line,
                                     AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary));
        caption->setFixedWidth(100);
        markCaptionOfValue(caption);
        row->addWidget(caption);
        row->addWidget(captionedValueLabel(label, value, line, QStringLiteral("headerValue"),
                                           AppTheme::textStyle(AppTheme::fontBody)),
                       1);
        m_headerLines->addWidget(line);
    }
}

namespace {

// A choice list of the header form; none chosen is the empty first item.
QComboBox *choices(const QList<CatalogOptiune> &options, const std::optional<int> &chosen, QWidget *parent,
                   const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(QString(), QVariant());
    for (const CatalogOptiune &option : options)
        box->addItem(option.denumire, option.id);
    if (chosen) {
        const int index = box->findData(*chosen);
        if (index >= 0)
            box->setCurrentIndex(index);
    }
    return box;
}

std::optional<int> chosenId(QComboBox *box)
{
    if (!box || !box->currentData().isValid())
        return std::nullopt;
    return box->currentData().toInt();
}

// Suggestions that contain the typed text, any case, in list order.
QCompleter *containsCompleter(const QStringList &texts, QLineEdit *field)
{
    auto *completer = new QCompleter(texts, field);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setMaxVisibleItems(8);
    field->setCompleter(completer);
    // At most 200 high, inside the window (above the field when the room
    // is there); Down opens it again on the choice made.
    makeSuggestionList(completer, field, 200);
    reopenSuggestionsOnDown(completer, field);
    return completer;
}

} // namespace

void CatalogOrdineTab::showHeaderForm()
{
    const std::optional<CatalogHeader> header = isEmptyHeader(m_data.catalog.header)
        ? std::optional<CatalogHeader>()
        : m_data.catalog.header;
    const CatalogHeader h = header.value_or(CatalogHeader{});
    const DiriginteInfo &info = m_data.catalog.diriginteInfo;
    auto *dialog = new FormDialog(editorOptions(QStringLiteral("headerEditor"),
                                                header ? QStringLiteral("Editează Antet Catalog")
                                                       : QStringLiteral("Creează Antet Catalog"),
                                                600),
                                  this);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(4);
    const auto text = [&](const QString &name, const QString &label, const QString &value) {
        auto *edit = new QLineEdit(value, form);
        edit->setObjectName(QStringLiteral("field_") + name);
        column->addWidget(dialog->addFieldLabel(label, edit));
        column->addWidget(edit);
        column->addSpacing(4);
        return edit;
    };
    const auto orInfo = [](const QString &value, const QString &fallback) { return value.isEmpty() ? fallback : value; };
    QLineEdit *minister = text(QStringLiteral("denumire_minister"), QStringLiteral("Denumire Minister"), h.denumireMinister);
    QLineEdit *unitate = text(QStringLiteral("unitatea_de_invatamant"), QStringLiteral("Unitatea de Învățământ"),
                              orInfo(h.unitateaDeInvatamant, info.unitate));
    QLineEdit *localitatea = text(QStringLiteral("localitatea"), QStringLiteral("Localitatea"), h.localitatea);
    QLineEdit *judet = text(QStringLiteral("judet"), QStringLiteral("Județul"), h.judet);
    QLineEdit *clasa = text(QStringLiteral("denumire_clasa"), QStringLiteral("Denumire Clasă"),
                            orInfo(h.denumireClasa, info.denumireClasa));
    QLineEdit *nivel = text(QStringLiteral("nivel_inv"), QStringLiteral("Nivel Învățământ"), h.nivelInv);
    QLineEdit *an = text(QStringLiteral("anul_scolar"), QStringLiteral("Anul Școlar"), orInfo(h.anulScolar, info.anScolar));
    QLineEdit *director = text(QStringLiteral("director"), QStringLiteral("Director"), h.director);
    QLineEdit *diriginte = text(QStringLiteral("diriginte"), QStringLiteral("Diriginte"), orInfo(h.diriginte, info.nume));
    QLineEdit *secretar = text(QStringLiteral("secretar"), QStringLiteral("Secretar"), h.secretar);
    const CatalogLookups &lookups = m_data.lookups;
    QComboBox *filiera = nullptr;
    QComboBox *profil = nullptr;
    QComboBox *specializare = nullptr;
    QComboBox *domeniu = nullptr;
    const auto choice = [&](const QList<CatalogOptiune> &options, const std::optional<int> &chosen,
                            const QString &name, const QString &label) -> QComboBox * {
        if (options.isEmpty())
            return nullptr;
        QComboBox *box = choices(options, chosen, form, name);
        column->addWidget(dialog->addFieldLabel(label, box));
        column->addWidget(box);
        column->addSpacing(4);
        return box;
    };
    if (!lookups.filiere.isEmpty() || !lookups.profiluri.isEmpty() || !lookups.specializari.isEmpty()
        || !lookups.domenii.isEmpty()) {
        column->addSpacing(8);
        column->addWidget(plainLabel(QStringLiteral("Clasificare (opțional)"), form,
                                     AppTheme::textStyle(AppTheme::fontBodyLarge, QColor(), true)));
        filiera = choice(lookups.filiere, h.idFiliera, QStringLiteral("field_id_filiera"), QStringLiteral("Filieră"));
        profil = choice(lookups.profiluri, h.idProfil, QStringLiteral("field_id_profil"), QStringLiteral("Profil"));
        specializare = choice(lookups.specializari, h.idSpecializareCalificare,
                              QStringLiteral("field_id_specializare_calificare"),
                              QStringLiteral("Specializare/Calificare"));
        domeniu = choice(lookups.domenii, h.idDomeniu, QStringLiteral("field_id_domeniu"), QStringLiteral("Domeniu"));
    }
    auto *scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("headerForm"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    scroll->setMinimumHeight(440);
    dialog->body()->addWidget(scroll);

    const DiriginteInfo infoCopy = info;
    runEditor(dialog, [=](PageWork &work) {
        CatalogHeader typed;
        typed.denumireMinister = minister->text();
        typed.unitateaDeInvatamant = unitate->text();
        typed.localitatea = localitatea->text();
        typed.judet = judet->text();
        typed.denumireClasa = clasa->text();
        typed.nivelInv = nivel->text();
        typed.anulScolar = an->text();
        typed.director = director->text();
        typed.diriginte = diriginte->text();
        typed.secretar = secretar->text();
        typed.idFiliera = chosenId(filiera);
        typed.idProfil = chosenId(profil);
        typed.idSpecializareCalificare = chosenId(specializare);
        typed.idDomeniu = chosenId(domeniu);
        typed.idCatalogOrdineDisciplinePredate = header ? header->idCatalogOrdineDisciplinePredate : 0;
        return work.writer<CadreApiService>()->saveCatalogHeader(typed, infoCopy);
    });
}

void CatalogOrdineTab::editRow(int row)
{
    showColumnForm(row);
}

void CatalogOrdineTab::showColumnForm(int row)
{
    const std::optional<ProfesorColoana> existing =
        row >= 0 && row < m_rows->rowCount() ? std::optional<ProfesorColoana>(m_rows->item(row)) : std::nullopt;
    const ProfesorColoana r = existing.value_or(ProfesorColoana{});
    auto *dialog = new FormDialog(editorOptions(QStringLiteral("columnEditor"),
                                                existing ? QStringLiteral("Editează Disciplină")
                                                         : QStringLiteral("Adaugă Disciplină"),
                                                500),
                                  this);
    auto *ordine = new QLineEdit(existing ? QString::number(r.ordine) : QString(), dialog);
    ordine->setObjectName(QStringLiteral("field_ordine"));
    ordine->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), ordine));
    ordine->setInputMethodHints(Qt::ImhDigitsOnly);
    auto *teacher = new QLineEdit(r.numelePrenumele, dialog);
    teacher->setObjectName(QStringLiteral("field_profesor"));
    auto *standard = new QLineEdit(r.disciStandard, dialog);
    standard->setObjectName(QStringLiteral("field_disci_standard"));
    auto *cds = new QLineEdit(r.cdsOptional, dialog);
    cds->setObjectName(QStringLiteral("field_cds_optional"));

    QStringList teachers;
    for (const CadruDisciplina &entry : std::as_const(m_data.cadre))
        teachers << entry.numelePrenumeleDisciplina;
    QCompleter *teacherCompleter = containsCompleter(teachers, teacher);
    teacherCompleter->setObjectName(QStringLiteral("teacherSuggestions"));
    containsCompleter(m_data.lookups.disciplineFm, standard)->setObjectName(QStringLiteral("subjectSuggestions"));
    // The teacher-and-subject entry chosen among the suggestions.
    auto chosen = std::make_shared<std::optional<CadruDisciplina>>();
    const QList<CadruDisciplina> cadre = m_data.cadre;
    connect(teacherCompleter, qOverload<const QString &>(&QCompleter::activated), dialog,
            [chosen, cadre](const QString &text) {
                for (const CadruDisciplina &entry : cadre)
                    if (entry.numelePrenumeleDisciplina == text) {
                        *chosen = entry;
                        return;
                    }
            });

    dialog->addField(QStringLiteral("Nr. Coloană (1-25)"), ordine);
    dialog->body()->addWidget(plainLabel(QStringLiteral("Coloana 25 = PURTARE"), dialog,
                                         AppTheme::textStyle(AppTheme::fontHint, AppTheme::textSecondary)));
    dialog->body()->addSpacing(12);
    dialog->addField(QStringLiteral("Cadru Didactic + Disciplina"), teacher);
    dialog->addField(QStringLiteral("Disciplina Standardizată"), standard);
    dialog->addField(QStringLiteral("CDS / Opțional (opțional)"), cds);

    const std::optional<CatalogHeader> header = m_data.catalog.header;
    runEditor(dialog, [=](PageWork &work) {
        const ColoanaTexts texts{ordine->text(), *chosen, standard->text(), cds->text()};
        return work.writer<CadreApiService>()->saveCatalogProfesor(texts, existing, header);
    });
}

void CatalogOrdineTab::confirmDelete(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const ProfesorColoana r = m_rows->item(row);
    FormDialog::Options options;
    options.objectName = QStringLiteral("confirmDialog");
    options.title = QStringLiteral("Confirmare ștergere");
    options.confirmText = QStringLiteral("Șterge");
    options.destructive = true;
    auto *dialog = new ConfirmDialog(options,
                                     QStringLiteral("Ștergeți \"") + r.numelePrenumele
                                         + QStringLiteral("\" din coloana ") + QString::number(r.ordine)
                                         + QStringLiteral("?"),
                                     this);
    const int id = r.idCatalogOrdineProfesoriLaCatedra;
    connect(dialog, &QDialog::accepted, this, [this, id] {
        // A refusal reads as the failure's own text, no prefix before it.
        m_work->write<QString>(m_work->writer<CadreApiService>()->deleteCatalogProfesor(id),
                               PageWork::WriteTexts{QStringLiteral("Disciplină ștearsă"), QString()});
    });
    dialog->open();
}

void CatalogOrdineTab::openStoredPdf()
{
    const QUrl server = m_context.serverUrl();
    m_work->run<CatalogOrdinePdf>(
        m_work->service<CadreApiService>()->getCatalogOrdinePdf(),
        [this, server](CatalogOrdinePdf pdf) {
            const QString address = pdf.url.value_or(QString());
            if (!pdf.fisierGata) {
                auto *dialog = new ConfirmDialog(
                    [] {
                        FormDialog::Options options;
                        options.objectName = QStringLiteral("pdfMissingDialog");
                        options.title = QStringLiteral("PDF-ul nu a fost generat");
                        options.glyph = glyphs::kError;
                        options.glyphColor = AppTheme::warning;
                        options.cancelText = QStringLiteral("Am înțeles");
                        return options;
                    }(),
                    QStringLiteral("PDF-ul catalogului nu a fost încă generat de secretarul unității școlare.\n\n"
                                   "Asigurați-vă că antetul catalogului este completat și disciplinele sunt "
                                   "adăugate, apoi solicitați secretarului să genereze PDF-ul din aplicația ZENTRIX."),
                    this);
                dialog->open();
                return;
            }
            const QUrl url(address);
            // Only the server's own address or https is opened.
            if (!url.isValid() || !isServerOrHttps(url, server)) {
                SnackBar::error(this, QStringLiteral("Eroare: adresa PDF-ului nu este sigură: ") + address);
                return;
            }
            const QString date = pdf.dataGenerare.value_or(QString());
            SnackBar::success(this, date.isEmpty() ? QStringLiteral("Se deschide PDF-ul...")
                                                   : QStringLiteral("PDF generat la: ") + date
                                                         + QStringLiteral(". Se deschide..."));
            m_work->run<OpenResult>(m_context.platform().openUrl(url), [this](const OpenResult &opened) {
                if (!opened.ok)
                    m_work->showFailure()(opened.message);
            });
        },
        m_work->showFailure(QString()));
}

} // namespace zentrix::cadre
