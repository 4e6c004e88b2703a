#include "screens/contracte/documente_mele_screen.h"

#include "widgets/accessible_marks.h"

#include "core/app_context.h"
#include "core/errors.h"
#include "core/json.h"
#include "models/contracte/record_labels.h"
#include "screens/contracte/record_tone.h"
#include "screens/contracte/word_edit_cycle.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/documente_service.h"
#include "services/documents/output_folder.h"
#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/forms/date_box.h"
#include "widgets/forms/field_action.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/cards/chip_clear.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::contracte {

namespace {

const QString kDocumenteStatusSalvat = QStringLiteral("status_salvat");
const QString kDocumenteStatusNesalvat = QStringLiteral("status_nesalvat");
const QString kDocumenteWord = QStringLiteral("word");
const QString kDocumenteDescarca = QStringLiteral("descarca");
const QString kDocumenteMeniu = QStringLiteral("meniu");
const QString kDocumenteFinalizat = QStringLiteral("finalizat");
const QString kDocumenteDraft = QStringLiteral("draft");
const QString kDocumenteDownloadGlyph = QStringLiteral("\u21E9");
const QDate kDocumenteFirstDay(2020, 1, 1);
const QDate kDocumenteLastDay(2100, 1, 1);

bool documenteFinalizat(const DocumentMeu &d)
{
    return d.status == kDocumenteFinalizat;
}

QString documenteStatusText(const DocumentMeu &d)
{
    return documenteFinalizat(d) ? QStringLiteral("Salvat") : QStringLiteral("Nesalvat");
}

QString documenteIso(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// "Nr: 12 · 07.03.2024", the parts that are there.
QString documenteNumberLine(const DocumentMeu &d)
{
    QStringList parts;
    if (d.numarDocument && !d.numarDocument->isEmpty())
        parts << QStringLiteral("Nr: ") + *d.numarDocument;
    if (d.dataDocument && !d.dataDocument->isEmpty())
        parts << DocumenteMeleScreen::formatDate(*d.dataDocument);
    return parts.join(QStringLiteral(" · "));
}

// "contract.docx · 12.0 KB · din "Model"".
QString documenteFileLine(const DocumentMeu &d)
{
    QString line = d.fisierNume + QStringLiteral(" · ") + d.dimensiuneFormatata();
    if (d.templateDenumire && !d.templateDenumire->isEmpty())
        line += QStringLiteral(" · din \"") + *d.templateDenumire + QLatin1Char('"');
    return line;
}

} // namespace

// One card per stored document.
class DocumenteMeleModel : public CardItemsModel<DocumentMeu> {
public:
    enum Role { TypeRole = FirstKindRole, NumberRole, FileRole, ExtensionRole, StatusRole };
    using CardItemsModel<DocumentMeu>::CardItemsModel;

    bool isOpenable(int) const override { return false; }
    QList<CardAction> actions(int row) const override
    {
        if (isBusy(row))
            return {};
        const DocumentMeu &d = item(row);
        // The badge's tool tip speaks to the pointer; its action says what
        // it does.
        const CardAction status = documenteFinalizat(d)
            ? CardAction{kDocumenteStatusSalvat, QStringLiteral("Marchează ca Nesalvat (poți reedita)"), false,
                         QStringLiteral("SALVAT — click pentru a-l face Nesalvat (poți reedita)")}
            : CardAction{kDocumenteStatusNesalvat,
                         QStringLiteral("Marchează ca Salvat (blochează editări neintenționate)"), false,
                         QStringLiteral("NESALVAT — click pentru a-l SALVA (blochează editări neintenționate)")};
        return {status,
                {.id = kDocumenteWord, .name = QStringLiteral("Editează conținut în Word"), .main = true},
                {kDocumenteDescarca, QStringLiteral("Descarcă")},
                {kDocumenteMeniu, QStringLiteral("Acțiuni pentru ") + d.titlu, true}};
    }

protected:
    QVariant itemData(const DocumentMeu &d, int, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return d.titlu;
        case TypeRole:
            return d.tipLabel();
        case NumberRole:
            return documenteNumberLine(d);
        case FileRole:
            return documenteFileLine(d);
        case ExtensionRole:
            return d.extensie();
        case StatusRole:
            return d.status;
        case SubtitleRole:
            return documenteFileLine(d);
        case Qt::AccessibleTextRole:
            return d.titlu + QStringLiteral(", ") + documenteStatusText(d);
        case Qt::AccessibleDescriptionRole: {
            QStringList lines{d.tipLabel()};
            const QString number = documenteNumberLine(d);
            if (!number.isEmpty())
                lines << number;
            lines << documenteFileLine(d);
            if (!d.extensie().isEmpty())
                lines << QStringLiteral("Fișier ") + d.extensie().toUpper();
            return lines.join(QStringLiteral(". "));
        }
        default:
            return {};
        }
    }
};

namespace {

constexpr int kDocumentePad = 10;
constexpr int kDocumenteBadge = 40;

// A document's status badge: a small rounded box of the status's light
// tint holding its sign and word in the status colour (deepened until the
// word reads on the tint).
struct DocumenteStatusLook {
    QString glyph;
    QString word;
    QColor fill;
    QColor ink;
};

DocumenteStatusLook documenteStatusLook(bool finalizat)
{
    const AppTheme::InkOnFill shown = finalizat ? AppTheme::readable(AppTheme::success, AppTheme::successLight)
                                                : AppTheme::readable(AppTheme::warning, AppTheme::warningLight);
    return {finalizat ? glyphs::kCheck : glyphs::kNotes,
            finalizat ? QStringLiteral("Salvat") : QStringLiteral("Nesalvat"), shown.fill, shown.ink};
}

bool documenteIsStatus(const QString &actionId)
{
    return actionId == kDocumenteStatusSalvat || actionId == kDocumenteStatusNesalvat;
}

constexpr int kDocumenteStatusIcon = 11;
constexpr int kDocumenteStatusHeight = 18;
constexpr int kDocumenteStatusPad = 6;
constexpr int kDocumenteStatusGap = 3;

// A document card: the extension badge, the title followed by its status
// badge (pressed, it toggles the status), a line with the type chip, number
// and date, and the file line.
class DocumentMeuDelegate : public CardDelegate {
public:
    explicit DocumentMeuDelegate(QObject *parent) : CardDelegate(parent)
    {
        setActionLook(kDocumenteStatusSalvat, glyphs::kCheck, AppTheme::success, QStringLiteral("Salvat"));
        setActionLook(kDocumenteStatusNesalvat, glyphs::kNotes, AppTheme::warning, QStringLiteral("Nesalvat"));
        setActionLook(kDocumenteWord, glyphs::kNotes, AppTheme::schoolAccount);
        setActionLook(kDocumenteDescarca, kDocumenteDownloadGlyph, AppTheme::textStrong);
        setActionLook(kDocumenteMeniu, glyphs::kMore, AppTheme::textSecondary);
    }

    // The status badge sits right after the title; the other buttons stay
    // at the card's edge.
    QList<QRect> actionRects(const QRect &rowRect, const QModelIndex &index) const override
    {
        QList<QRect> rects = CardDelegate::actionRects(rowRect, index);
        const CardListModel *model = cardModel(index);
        if (!model || rects.size() < 2)
            return rects;
        const QList<CardAction> actions = model->actions(index.row());
        if (actions.isEmpty() || !documenteIsStatus(actions.first().id))
            return rects;
        const QFont base = QApplication::font();
        const DocumenteStatusLook look = documenteStatusLook(actions.first().id == kDocumenteStatusSalvat);
        const int badgeWidth = 2 * kDocumenteStatusPad + kDocumenteStatusIcon + kDocumenteStatusGap
            + QFontMetrics(wordFont(base)).horizontalAdvance(look.word);
        const int left = titleLeft(cardRect(rowRect));
        const int room = rects.at(1).left() - 8 - left;
        const int title = std::max(
            0, std::min(QFontMetrics(titleFont(base)).horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2,
                        room - badgeWidth - 8));
        rects[0] = QRect(left + title + 8, cardRect(rowRect).top() + kDocumentePad + (22 - kDocumenteStatusHeight) / 2,
                         badgeWidth, kDocumenteStatusHeight);
        return rects;
    }

protected:
    static QFont titleFont(const QFont &base) { return card::font(base, AppTheme::fontBodyLarge, QFont::Medium); }
    static QFont wordFont(const QFont &base) { return card::font(base, AppTheme::fontBadge, QFont::Bold); }
    // Where the title starts: after the extension badge.
    static int titleLeft(const QRect &card) { return card.left() + 12 + kDocumenteBadge + 14; }

    int cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return 2 * kDocumentePad + 22 + 24 + 18;
    }

    void paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                     const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!documenteIsStatus(action.id)) {
            CardDelegate::paintAction(painter, rect, action, hovered, option, index);
            return;
        }
        const DocumenteStatusLook look = documenteStatusLook(action.id == kDocumenteStatusSalvat);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Under the mouse it takes a line of its colour: it can be pressed.
        painter->setPen(hovered ? QPen(look.ink, 1) : QPen(Qt::NoPen));
        painter->setBrush(look.fill);
        painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter->restore();
        const int iconLeft = rect.left() + kDocumenteStatusPad;
        card::paintGlyph(painter, QRect(iconLeft, rect.top(), kDocumenteStatusIcon, rect.height()), look.glyph,
                         look.ink, kDocumenteStatusIcon);
        const int textLeft = iconLeft + kDocumenteStatusIcon + kDocumenteStatusGap;
        card::paintLine(painter, QRect(textLeft, rect.top(), rect.right() + 1 - textLeft, rect.height()), look.word,
                        wordFont(option.font), look.ink);
    }

    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override
    {
        using M = DocumenteMeleModel;
        const QString extension = index.data(M::ExtensionRole).toString();
        const QColor tone = fileBadgeColor(extension);
        QColor tint = tone;
        tint.setAlphaF(0.15);
        const QRect badge(content.left() + 12, content.top() + (content.height() - kDocumenteBadge) / 2,
                          kDocumenteBadge, kDocumenteBadge);
        card::paintBadge(painter, badge, kDocumenteBadge / 2.0, tint, extension.toUpper(),
                         card::font(option.font, AppTheme::fontBadge, QFont::Bold), tone);

        // The content runs to the buttons at the card's edge (the status
        // badge, drawn inside it, is not one of them).
        const QList<QRect> edge = CardDelegate::actionRects(option.rect, index);
        const int right = edge.size() >= 2 ? edge.at(1).left() - 1 : content.right();
        const int left = titleLeft(content);
        const int width = right - left - 8;
        int y = content.top() + kDocumentePad;
        // The title, cut where its status badge begins.
        const QList<QRect> rects = actionRects(option.rect, index);
        const int titleRight = rects.isEmpty() ? left + width : std::min(left + width, rects.first().left() - 8);
        card::paintLine(painter, QRect(left, y, titleRight - left, 22), index.data(Qt::DisplayRole).toString(),
                        titleFont(option.font), AppTheme::textPrimary);
        y += 22;

        const QFont chipFont = card::font(option.font, AppTheme::fontBadge);
        const QString type = index.data(M::TypeRole).toString();
        const int chipWidth = QFontMetrics(chipFont).horizontalAdvance(type) + 14;
        card::paintBadge(painter, QRectF(left, y + 3, chipWidth, 18), 9, AppTheme::chip, type, chipFont,
                         AppTheme::textStrong);
        const QString number = index.data(M::NumberRole).toString();
        if (!number.isEmpty())
            card::paintLine(painter, QRect(left + chipWidth + 8, y, width - chipWidth - 8, 24), number,
                            card::font(option.font, AppTheme::fontCaption), AppTheme::textStrong);
        y += 24;
        card::paintLine(painter, QRect(left, y, width, 18), index.data(M::FileRole).toString(),
                        card::font(option.font, AppTheme::fontCaption), AppTheme::textSecondary);
    }
};

// The date-interval picker: two days between 2020 and 2100.
class IntervalDialog : public FormDialog {
public:
    IntervalDialog(std::optional<std::pair<QDate, QDate>> current, QWidget *parent)
        : FormDialog(Options{QStringLiteral("intervalDialog"), QStringLiteral("Interval dată"), glyphs::kCalendar,
                             AppTheme::schoolAccount, QStringLiteral("Alege"), QStringLiteral("confirmButton"),
                             QStringLiteral("Anulează"), QStringLiteral("cancelButton"), false, 360, {}},
                     parent)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        const QDate today = QDate::currentDate();
        m_start = dateEdit(current ? current->first : today, QStringLiteral("intervalStart"));
        m_end = dateEdit(current ? current->second : today, QStringLiteral("intervalEnd"));
        addField(QStringLiteral("De la"), m_start);
        addField(QStringLiteral("Până la"), m_end);
    }

    std::pair<QDate, QDate> interval() const
    {
        QDate start = m_start->date().value_or(QDate::currentDate());
        QDate end = m_end->date().value_or(QDate::currentDate());
        if (end < start)
            std::swap(start, end);
        return {start, end};
    }

private:
    DateBox *dateEdit(const QDate &day, const QString &name)
    {
        auto *edit = new DateBox(name, QString(), kDocumenteFirstDay, kDocumenteLastDay, this);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setDate(day);
        return edit;
    }

    DateBox *m_start;
    DateBox *m_end;
};

std::optional<QString> documenteTextOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The form of a new or stored document.
class DocumentMeuFormDialog : public FormDialog {
public:
    DocumentMeuFormDialog(AppContext &context, std::optional<DocumentMeu> document, std::function<void(Saved)> done,
                          QWidget *parent)
        : FormDialog(Options{QStringLiteral("documentFormDialog"),
                             document ? QStringLiteral("Editează document") : QStringLiteral("Document nou"),
                             {},
                             {},
                             QStringLiteral("Salvează"),
                             QStringLiteral("confirmButton"),
                             QStringLiteral("Anulează"),
                             QStringLiteral("cancelButton"),
                             false,
                             560,
                             {}},
                     parent),
          m_context(context), m_original(document)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMinimumHeight(440);
        auto *inner = new QWidget(scroll);
        auto *column = new QVBoxLayout(inner);
        column->setContentsMargins(0, 0, 8, 0);

        m_tip = new QComboBox(inner);
        m_tip->setObjectName(QStringLiteral("documentTip"));
        for (const auto &[key, label] : tipDocumentLabels())
            m_tip->addItem(label, key);
        const QString tip = document ? document->tip : QStringLiteral("cerere");
        if (m_tip->findData(tip) < 0)
            m_tip->addItem(tip, tip);
        m_tip->setCurrentIndex(m_tip->findData(tip));
        addTo(column, QStringLiteral("Tip *"), m_tip);

        m_titlu = new QLineEdit(document ? document->titlu : QString(), inner);
        m_titlu->setObjectName(QStringLiteral("documentTitlu"));
        addTo(column, QStringLiteral("Titlu *"), m_titlu);

        auto *pair = new QWidget(inner);
        auto *pairRow = new QHBoxLayout(pair);
        pairRow->setContentsMargins(0, 0, 0, 0);
        m_numar = new QLineEdit(document ? document->numarDocument.value_or(QString()) : QString(), pair);
        m_numar->setObjectName(QStringLiteral("documentNumar"));
        // "-" while there is no date; its calendar then starts on today.
        m_data = new DateBox(QStringLiteral("documentData"), QStringLiteral("-"), kDocumenteFirstDay,
                             kDocumenteLastDay, pair);
        m_data->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        QDate day = QDate::currentDate();
        if (document && document->dataDocument && !document->dataDocument->isEmpty())
            day = zentrix::json::parseIsoDate(*document->dataDocument).value_or(QDate());
        m_data->setDate(day.isValid() ? std::optional<QDate>(day) : std::nullopt);
        for (const auto &[label, field] : {std::make_pair(QStringLiteral("Număr"), static_cast<QWidget *>(m_numar)),
                                           std::make_pair(QStringLiteral("Data"), static_cast<QWidget *>(m_data))}) {
            auto *cell = new QWidget(pair);
            auto *cellColumn = new QVBoxLayout(cell);
            cellColumn->setContentsMargins(0, 0, 0, 0);
            cellColumn->setSpacing(2);
            auto *caption = new QLabel(label, cell);
            caption->setBuddy(field);
            field->setAccessibleName(label);
            field->setParent(cell);
            cellColumn->addWidget(caption);
            cellColumn->addWidget(field);
            pairRow->addWidget(cell, 1);
        }
        column->addWidget(pair);

        m_status = new QComboBox(inner);
        m_status->setObjectName(QStringLiteral("documentStatus"));
        m_status->addItem(QStringLiteral("Nesalvat (poate fi modificat)"), kDocumenteDraft);
        m_status->addItem(QStringLiteral("Salvat (blocat la modificare)"), kDocumenteFinalizat);
        const QString status = document ? document->status : kDocumenteDraft;
        if (m_status->findData(status) < 0)
            m_status->addItem(status, status);
        m_status->setCurrentIndex(m_status->findData(status));
        addTo(column, QStringLiteral("Status"), m_status);

        m_observatii = new QPlainTextEdit(document ? document->observatii.value_or(QString()) : QString(), inner);
        m_observatii->setObjectName(QStringLiteral("documentObservatii"));
        m_observatii->setTabChangesFocus(true);
        m_observatii->setFixedHeight(QFontMetrics(m_observatii->font()).lineSpacing() * 3 + 16);
        addTo(column, QStringLiteral("Observații"), m_observatii);

        m_file = new QPushButton(inner);
        m_file->setObjectName(QStringLiteral("documentFisier"));
        setVariant(m_file, variant::kOutlined);
        connect(m_file, &QPushButton::clicked, this, &DocumentMeuFormDialog::pickFile);
        column->addSpacing(8);
        column->addWidget(m_file);
        column->addStretch();
        updateFileButton();

        scroll->setWidget(inner);
        body()->addWidget(scroll);

        setCheck([this]() -> QString {
            if (m_titlu->text().trimmed().isEmpty())
                return QStringLiteral("Titlul e obligatoriu");
            if (!m_original && !m_picked)
                return QStringLiteral("Selectează un fișier");
            return {};
        });
        setSubmit<Saved>(context, [this](PageWork &work) { return submit(work); }, std::move(done));
    }

    // Chooses a file as the button does (tests call it too).
    void pickFile()
    {
        try {
            std::optional<PickedFile> picked = FilePickerHelper::pickDocument(
                m_context.platform(), this, extensiiAcceptate(), QStringLiteral("Selectează fișierul documentului"));
            if (picked) {
                m_picked = std::move(picked);
                // The file the last message asked for is there now.
                SnackBar::clear(this);
            }
        } catch (const ZentrixError &error) {
            SnackBar::error(this, error.text());
        }
        updateFileButton();
    }

private:
    void addTo(QVBoxLayout *column, const QString &label, QWidget *field)
    {
        auto *caption = new QLabel(label, field->parentWidget());
        caption->setBuddy(field);
        field->setAccessibleName(label);
        column->addWidget(caption);
        column->addWidget(field);
        column->addSpacing(6);
    }

    void updateFileButton()
    {
        if (m_picked)
            m_file->setText(QStringLiteral("Fișier nou: ") + m_picked->name);
        else if (m_original)
            m_file->setText(QStringLiteral("Înlocuiește fișier (") + m_original->fisierNume + QLatin1Char(')'));
        else
            m_file->setText(QStringLiteral("Alege fișier *"));
        m_file->setIcon(glyphIcon(QStringLiteral("\u21E7"), AppTheme::primary, 16));
    }

    std::optional<QString> date() const
    {
        if (!m_data->date())
            return std::nullopt;
        return documenteIso(*m_data->date());
    }

    QCoro::Task<Saved> submit(PageWork &work)
    {
        auto service = work.writer<DocumenteService>();
        const QString tip = m_tip->currentData().toString();
        const QString titlu = m_titlu->text().trimmed();
        const QString status = m_status->currentData().toString();
        if (!m_original) {
            DocumentMeuUpload upload;
            upload.tip = tip;
            upload.titlu = titlu;
            upload.fisierNume = m_picked->name;
            upload.fisier = m_picked->bytes;
            upload.numarDocument = documenteTextOrNull(m_numar->text());
            upload.dataDocument = date();
            upload.observatii = documenteTextOrNull(m_observatii->toPlainText());
            upload.status = status;
            return service->upload(std::move(upload), QStringLiteral("Eroare"));
        }
        DocumentMeuUpdate changes;
        changes.tip = tip;
        changes.titlu = titlu;
        changes.status = status;
        changes.numarDocument = m_numar->text().trimmed();
        changes.observatii = m_observatii->toPlainText().trimmed();
        changes.dataDocument = date();
        if (m_picked) {
            changes.fisierNume = m_picked->name;
            changes.fisier = m_picked->bytes;
        }
        return service->update(m_original->id, std::move(changes), QStringLiteral("Eroare"));
    }

    AppContext &m_context;
    std::optional<DocumentMeu> m_original;
    std::optional<PickedFile> m_picked;
    QComboBox *m_tip;
    QLineEdit *m_titlu;
    QLineEdit *m_numar;
    DateBox *m_data;
    QComboBox *m_status;
    QPlainTextEdit *m_observatii;
    QPushButton *m_file;
};

} // namespace

DocumenteMeleScreen::DocumenteMeleScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)),
      m_cycle(new WordEditCycle(context, m_work, this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("documenteMeleList"))), m_model(new DocumenteMeleModel(this)),
      m_search(new QLineEdit(this))
{
    setObjectName(QStringLiteral("documenteMeleScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);

    auto *searchRow = new QHBoxLayout;
    m_search->setObjectName(QStringLiteral("documenteSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută în documente..."));
    m_search->setAccessibleName(QStringLiteral("Caută în documente"));
    m_search->setClearButtonEnabled(true);
    // Qt's clear button says what it does, by tool tip and by name.
    if (auto *clear = m_search->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"))) {
        clear->setText(QStringLiteral("Golește căutarea"));
        clear->setToolTip(QStringLiteral("Golește căutarea"));
    }
    addSearchIcon(m_search);
    connect(m_search, &QLineEdit::returnPressed, this, &DocumenteMeleScreen::load);
    // Clearing the field reloads at once; typing waits for Enter.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            load();
    });
    searchRow->addWidget(m_search, 1);
    auto *refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("documenteRefresh"));
    refresh->setIcon(glyphIcon(glyphs::kRefresh, AppTheme::onPrimaryContainer, 20));
    refresh->setToolTip(QStringLiteral("Reîncarcă"));
    refresh->setAccessibleName(QStringLiteral("Reîncarcă"));
    setButtonFill(refresh, AppTheme::primaryContainer, 8, AppTheme::onPrimaryContainer);
    connect(refresh, &QToolButton::clicked, this, &DocumenteMeleScreen::load);
    searchRow->addWidget(refresh);
    column->addLayout(searchRow);
    reloadOnF5(this, [this] { load(); });

    auto *chipScroll = new QScrollArea(this);
    chipScroll->setObjectName(QStringLiteral("documenteChips"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setFixedHeight(48);
    auto *chips = new QWidget(chipScroll);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 4, 0, 4);
    m_intervalChip = filterChip(QStringLiteral("Interval dată"), QStringLiteral("documenteInterval"));
    m_intervalChip->setParent(chips);
    onToggled(m_intervalChip, this, [this](bool) {
        // The chip's state follows the interval, never the click.
        {
            const QSignalBlocker block(m_intervalChip);
            m_intervalChip->setChecked(m_interval.has_value());
        }
        pickInterval();
    });
    row->addWidget(m_intervalChip);
    // The chip's "×" lies inside it, at its right end, while an interval is
    // chosen (the chip keeps room for it then).
    m_intervalClear = new QToolButton(m_intervalChip);
    m_intervalClear->setObjectName(QStringLiteral("documenteIntervalSterge"));
    m_intervalClear->setIcon(glyphIcon(glyphs::kCross, AppTheme::textLabel, 16));
    m_intervalClear->setToolTip(QStringLiteral("Șterge intervalul"));
    m_intervalClear->setAccessibleName(QStringLiteral("Șterge intervalul"));
    setVariant(m_intervalClear, variant::kIcon);
    connect(m_intervalClear, &QToolButton::clicked, this, [this] { setInterval(std::nullopt); });
    putClearInChip(m_intervalChip, m_intervalClear);
    auto *separator = new QFrame(chips);
    separator->setFrameShape(QFrame::VLine);
    separator->setFixedSize(1, 24);
    setVariant(separator, variant::kDivider);
    row->addWidget(separator);
    // The types are one choice, kept so here rather than by an exclusive
    // group (the chosen type pressed again shows every one): the group
    // makes their chips one Tab stop, entered on the choice, and the arrows
    // choose as they move.
    auto *types = new QButtonGroup(this);
    types->setExclusive(false);
    m_allChip = filterChip(QStringLiteral("Toate"), QStringLiteral("documenteTip_toate"), true);
    m_allChip->setParent(chips);
    types->addButton(m_allChip);
    setAccessibleRadio(m_allChip);
    onToggled(m_allChip, this, [this](bool) { setTip(std::nullopt); });
    row->addWidget(m_allChip);
    for (const auto &[key, label] : tipDocumentLabels()) {
        QPushButton *chip = filterChip(label, QStringLiteral("documenteTip_") + key);
        chip->setParent(chips);
        types->addButton(chip);
        setAccessibleRadio(chip);
        const QString tipKey = key;
        onToggled(chip, this, [this, tipKey](bool) {
            // The selected type's chip clears the type; another selects its own.
            setTip(m_tip == tipKey ? std::nullopt : std::optional<QString>(tipKey));
        });
        row->addWidget(chip);
        m_typeChips.insert(key, chip);
    }
    row->addStretch();
    chipScroll->setWidget(chips);
    column->addWidget(chipScroll);
    column->addWidget(makeDivider(this));

    auto *delegate = new DocumentMeuDelegate(m_list);
    // The cards whose deletion runs, kept by the context (followDeletions).
    m_model->followDeletions(m_context.writes(), QStringLiteral("documenteMele"), [this] { load(); });
    m_list->setCards(m_model, delegate, true);
    m_list->setAccessibleName(QStringLiteral("Documentele mele"));
    m_body->setContent(m_list);
    // A folder, the words that nothing is here, and below, smaller, where
    // documents come from.
    m_body->setEmptyIcon(glyphs::kFolderOpen, AppTheme::textFaint, 64);
    m_body->setEmptyHeading(QFont::Normal);
    connect(m_body, &LoadStateView::retryRequested, this, &DocumenteMeleScreen::load);
    m_list->setMenuEntries([this](int row) { return menuEntries(row); });
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action, const QPoint &globalPos) {
                const int r = index.row();
                if (action == kDocumenteStatusSalvat || action == kDocumenteStatusNesalvat)
                    toggleStatus(r);
                else if (action == kDocumenteWord)
                    editInWord(r);
                else if (action == kDocumenteDescarca)
                    download(r);
                else if (action == kDocumenteMeniu)
                    m_list->popupEntries(r, QStringLiteral("documentMenu"), globalPos);
            });
    column->addWidget(m_body, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    QPushButton *add = makeFilledButton(QStringLiteral("+ Document nou"), this, QStringLiteral("documentNou"));
    add->setAccessibleName(QStringLiteral("Document nou"));
    setVariant(add, variant::kFab);
    connect(add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    bottom->addWidget(add);
    column->addLayout(bottom);

    connect(m_cycle, &WordEditCycle::uploaded, this, &DocumenteMeleScreen::load);
    // A failed reload keeps the list read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
    updateChips();
    load();
}

DocumenteMeleScreen::~DocumenteMeleScreen() = default;

void DocumenteMeleScreen::load()
{
    DocumenteFiltru filtru;
    filtru.tip = m_tip;
    const QString q = m_search->text().trimmed();
    if (!q.isEmpty())
        filtru.q = q;
    if (m_interval) {
        filtru.dataStart = documenteIso(m_interval->first);
        filtru.dataEnd = documenteIso(m_interval->second);
    }
    m_work->load<QList<DocumentMeu>>(
        m_body, m_work->service<DocumenteService>()->list(std::move(filtru)),
        [this](QList<DocumentMeu> documents) {
            m_model->setItems(std::move(documents));
            updateChips();
            return m_model->rowCount() > 0;
        },
        {QString(), QStringLiteral("Niciun document încă\nFolosește un template din Bibliotecă sau încarcă unul nou")});
}

QList<DocumentMeu> DocumenteMeleScreen::shown() const
{
    return m_model->items();
}

void DocumenteMeleScreen::setTip(std::optional<QString> tip)
{
    m_tip = std::move(tip);
    updateChips();
    load();
}

void DocumenteMeleScreen::setInterval(std::optional<std::pair<QDate, QDate>> interval)
{
    m_interval = std::move(interval);
    updateChips();
    load();
}

QString DocumenteMeleScreen::formatInterval(const QDate &start, const QDate &end)
{
    const auto day = [](const QDate &d) {
        return d.toString(QStringLiteral("dd.MM.")) + QString::number(d.year()).mid(2);
    };
    return start == end ? day(start) : day(start) + QStringLiteral(" - ") + day(end);
}

QString DocumenteMeleScreen::formatDate(const QString &stored)
{
    const std::optional<QDate> day = zentrix::json::parseIsoDate(stored);
    return day ? day->toString(QStringLiteral("dd.MM.yyyy")) : stored;
}

void DocumenteMeleScreen::updateChips()
{
    {
        const QSignalBlocker block(m_intervalChip);
        m_intervalChip->setChecked(m_interval.has_value());
        m_intervalChip->setText(m_interval ? formatInterval(m_interval->first, m_interval->second)
                                           : QStringLiteral("Interval dată"));
        m_intervalChip->setIcon(glyphIcon(glyphs::kCalendar, m_interval ? AppTheme::schoolAccount : AppTheme::textLabel, 16));
    }
    m_intervalClear->setVisible(m_interval.has_value());
    {
        const QSignalBlocker block(m_allChip);
        m_allChip->setChecked(!m_tip);
    }
    QSet<QString> present;
    for (const DocumentMeu &d : m_model->items())
        present.insert(d.tip);
    for (auto it = m_typeChips.cbegin(); it != m_typeChips.cend(); ++it) {
        const QSignalBlocker block(it.value());
        it.value()->setChecked(m_tip == it.key());
        it.value()->setVisible(present.contains(it.key()) || m_tip == it.key());
    }
}

QWidget *DocumenteMeleScreen::pickInterval()
{
    auto *dialog = new IntervalDialog(m_interval, this);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { setInterval(dialog->interval()); });
    dialog->open();
    return dialog;
}

void DocumenteMeleScreen::toggleStatus(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const DocumentMeu document = m_model->item(row);
    const QString status = document.status == kDocumenteDraft ? kDocumenteFinalizat : kDocumenteDraft;
    DocumentMeuUpdate changes;
    changes.status = status;
    const QString success = status == kDocumenteFinalizat ? QStringLiteral("✓ Document SALVAT")
                                                          : QStringLiteral("✎ Document NESALVAT (poți modifica)");
    m_work->write<Saved>(m_work->writer<DocumenteService>()->update(document.id, std::move(changes),
                                                                    QStringLiteral("Eroare")),
                         PageWork::WriteTexts{success, QString(), 2000}, [this](const Saved &) { load(); });
}

void DocumenteMeleScreen::editInWord(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_cycle->edit(documentEditTarget(m_model->item(row)));
}

void DocumenteMeleScreen::download(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const DocumentMeu document = m_model->item(row);
    SnackBar::show(this, QStringLiteral("Se descarcă..."), SnackBar::neutral, 1000);
    m_work->run<std::optional<QByteArray>>(
        m_work->service<DocumenteService>()->download(document.id),
        [this, document](std::optional<QByteArray> bytes) {
            if (!bytes) {
                SnackBar::error(this, QStringLiteral("Eroare la descărcare"));
                return;
            }
            const std::optional<QString> path = FilePickerHelper::saveAs(m_context.platform(), this, document.fisierNume,
                                                                         QStringLiteral("Salvează documentul"));
            if (!path)
                return;
            const QFileInfo target(*path);
            QString error;
            if (writeDocument(target.absolutePath(), target.fileName(), *bytes, &error).isEmpty()) {
                m_work->showFailure(QStringLiteral("Eroare la salvare: "))(error);
                return;
            }
            SnackBar::success(this, QStringLiteral("Salvat: ") + document.fisierNume);
        },
        m_work->showFailure(QStringLiteral("Eroare la descărcare: ")));
}

QList<MenuEntry> DocumenteMeleScreen::menuEntries(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return {};
    const DocumentMeu document = m_model->item(row);
    QList<MenuEntry> entries{{.objectName = QStringLiteral("metaAction"),
                              .text = QStringLiteral("Editează metadata"),
                              .icon = glyphIcon(glyphs::kNotes, AppTheme::textStrong, 18),
                              .run = [this, document] { openForm(document); }}};
    if (documenteFinalizat(document))
        entries << MenuEntry{.objectName = QStringLiteral("deleteAction"),
                             .text = QStringLiteral("Șterge (doar Nesalvat)"),
                             .icon = glyphIcon(glyphs::kDelete, AppTheme::textMuted, 18),
                             .unavailable = QStringLiteral("Click pe „Salvat\" întâi ca să-l faci Nesalvat")};
    else
        entries << MenuEntry{.objectName = QStringLiteral("deleteAction"),
                             .text = QStringLiteral("Șterge"),
                             .danger = true,
                             .run = [this, row] { confirmDelete(row); }};
    return entries;
}

void DocumenteMeleScreen::confirmDelete(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const DocumentMeu document = m_model->item(row);
    if (documenteFinalizat(document) || m_model->isBusy(row))
        return;
    auto *confirm = new ConfirmDeleteDialog(QStringLiteral("Ștergi documentul \"") + document.titlu + QStringLiteral("\"?"),
                                            this);
    confirm->titleLabel()->setText(QStringLiteral("Confirmă ștergerea"));
    confirm->setWindowTitle(QStringLiteral("Confirmă ștergerea"));
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    const int id = document.id;
    // The card is busy from the question to the server's answer: neither
    // a second deletion nor an edit of what is being deleted starts.
    const std::function<void()> done = holdCardBusy(confirm, m_model->busyMarker(id));
    connect(confirm, &QDialog::accepted, this, [this, id, done] {
        // The server's message, either way.
        m_work->write<Saved>(
            WritesOnTheirWay::deletion(QPointer<WritesOnTheirWay>(&m_context.writes()), QStringLiteral("documenteMele"), id,
                                       m_work->writer<DocumenteService>()->deleteDocument(id, QStringLiteral("Eroare"))),
            PageWork::WriteTexts{.success = {}, .failurePrefix = QString(), .replyMessage = true},
            [done](const Saved &) { done(); },
            [done](const QString &) { done(); });
    });
    confirm->open();
}

QWidget *DocumenteMeleScreen::openForm(std::optional<DocumentMeu> document)
{
    // The form closes only when the server took it; the page then shows the
    // server's message and reloads.
    auto *dialog = new DocumentMeuFormDialog(
        m_context, std::move(document),
        // The dialog is a child of the page: it never answers after the page.
        [this](const Saved &saved) {
            if (!saved.message.isEmpty())
                SnackBar::success(this, saved.message);
            load();
        },
        this);
    dialog->open();
    return dialog;
}

} // namespace zentrix::contracte
