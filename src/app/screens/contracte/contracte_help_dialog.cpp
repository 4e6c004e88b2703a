#include "screens/contracte/contracte_help_dialog.h"

#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

constexpr int kHelpMaxWidth = 880;
constexpr int kHelpScrollMs = 350;

// A row of the contents: its words on the same line of the row whatever
// face draws its emoji. Qt centres a button's words by the height of their
// line, and a line that holds an emoji takes that face's ascent and
// descent, so each row's words stood a pixel or two higher or lower than
// the next one's; here the line is the row's own face's, as the row's
// height is.
class ContentsRow : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString words = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const QFontMetrics metrics(font());
        const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
        painter.setFont(font());
        painter.setPen(option.palette.color(QPalette::ButtonText));
        painter.drawText(QPoint(area.left(), baseline), words);
    }
};

} // namespace

const QList<ContracteHelpChapter> &contracteHelpChapters()
{
    static const QList<ContracteHelpChapter> chapters{
        {QStringLiteral("intro"), QStringLiteral("👋"), QStringLiteral("Bun venit"),
         QStringLiteral(
             "Modulul Contracte produce documentele curente ale unității: contracte de muncă și contracte civile "
             "pentru personal, procese verbale de ședință și de predare-primire, adrese oficiale și alte acte "
             "curente.\n\nFiecare document pornește de la un template .docx. Antetul (minister, inspectorat școlar "
             "județean, denumirea școlii, adresa, telefonul, e-mailul, CIF, SIRUES) și numele directorului și al "
             "secretarului-șef se completează automat din datele platformei ZENTRIX3, așa că tu completezi doar ce "
             "este specific documentului.")},
        {QStringLiteral("meniu"), QStringLiteral("🗂️"), QStringLiteral("Structura meniului"),
         QStringLiteral(
             "Meniul din stânga are patru grupuri:\n"
             "• CONTRACTE — Contracte, Procese verbale, Adrese: documentele propriu-zise.\n"
             "• DATE BAZĂ — Clienți, Categorii, Servicii: persoanele și firmele cu care lucrezi, tipurile de "
             "contract și lista de prețuri.\n"
             "• BLOCURI TEXT — Module contracte, Module PV, Module adrese: fragmente de text refolosibile.\n"
             "• BIBLIOTECĂ — Bibliotecă (cele 43 de template-uri oficiale), Biblioteca mea (template-urile "
             "adoptate de unitate) și Documentele mele (documentele generate).")},
        {QStringLiteral("workflow"), QStringLiteral("⚡"), QStringLiteral("Flow-ul ideal — pași"),
         QStringLiteral(
             "1. Pregătește datele de bază o singură dată: sincronizează cadrele ca clienți cu „Refresh PF din "
             "ZENTRIX3”, adaugă manual firmele, verifică categoriile și serviciile.\n"
             "2. Adoptă template-urile o singură dată: în Bibliotecă, „Adaugă în biblioteca mea”.\n"
             "3. Generează fiecare document din „Biblioteca mea” cu „Folosește template”: secțiunea verde este "
             "completată automat, secțiunea portocalie o completezi tu, iar „Generează” salvează documentul în "
             "„Documentele mele” și îl deschide în Word.")},
        {QStringLiteral("clienti"), QStringLiteral("👥"), QStringLiteral("Clienți (PF + PJ)"),
         QStringLiteral(
             "Persoanele fizice vin din sincronizarea cadrelor: câte una pentru fiecare CNP, doar personalul "
             "școlii tale; sincronizarea se poate repeta fără dubluri.\n\nSincronizarea aduce numele, CNP-ul, "
             "adresa, telefonul, e-mailul, gradul didactic, vechimea și orele pe săptămână. Seria, numărul și "
             "emitentul actului de identitate și codul COR se completează manual.\n\nPersoanele juridice (firmele) "
             "se adaugă manual cu „+ Client nou”.")},
        {QStringLiteral("biblioteca"), QStringLiteral("📚"), QStringLiteral("Bibliotecă — cum funcționează"),
         QStringLiteral(
             "Biblioteca publică are 43 de template-uri standard, cu antetul oficial. Un template se adaugă în "
             "biblioteca proprie cu un singur clic.\n\n„Biblioteca mea” ține template-urile unității; unitățile "
             "școlare au și fila „🏫 Bibliotecă școli”, cu template-urile partajate de alte școli.\n\nAcțiunile "
             "pe un template: „Folosește”, „Editează în Word”, „Descarcă”, „Proprietăți generale”.")},
        {QStringLiteral("foloseste"), QStringLiteral("🪄"), QStringLiteral("Cum folosești un template"),
         QStringLiteral(
             "Dialogul de generare are:\n"
             "• secțiunea verde „Completate automat”: denumirea școlii, CIF, adresa, telefonul, e-mailul, "
             "website-ul, SIRUES, județul, inspectoratul, ministerul, directorul, secretarul-șef și data curentă;\n"
             "• secțiunea portocalie „De completat”: câmpurile specifice documentului;\n"
             "• datele documentului: un titlu (doar pentru a-l regăsi), data documentului și observații.\n\n"
             "„Generează” salvează documentul și îl deschide în Microsoft Word.")},
        {QStringLiteral("module"), QStringLiteral("🧩"), QStringLiteral("Blocuri de text (Module)"),
         QStringLiteral(
             "Modulele sunt fragmente de text scrise o singură dată și refolosite. Fiecare tip se folosește doar "
             "în categoria lui:\n"
             "• Module contracte — de exemplu „Obiectul contractului”, „Durata contractului”;\n"
             "• Module PV — de exemplu „Constatări”, „Predare-primire”;\n"
             "• Module adrese — de exemplu „Formulă de adresare”, „Încheiere”.")},
        {QStringLiteral("documente"), QStringLiteral("📁"), QStringLiteral("Documentele mele"),
         QStringLiteral(
             "Căutarea găsește după titlu, număr și observații (valorile introduse la generare sunt păstrate în "
             "observații). Filtrele rapide aleg tipul și intervalul de date; cele mai noi documente apar primele."
             "\n\nAcțiuni: editare în Word, duplicare (titlul primește „(copie)”), descărcare, ștergere și, cu un "
             "clic pe eticheta Draft/Finalizat, schimbarea stării.")},
        {QStringLiteral("proprietati"), QStringLiteral("🔧"), QStringLiteral("Proprietățile generale"),
         QStringLiteral(
             "Dialogul de proprietăți al unui template stabilește tipul, denumirea și descrierea.\n\nPartajarea cu "
             "alte unități școlare este oprită implicit. Când o pornești, celelalte școli pot clona template-ul, "
             "dar nu pot modifica exemplarul partajat.")},
        {QStringLiteral("faq"), QStringLiteral("❓"), QStringLiteral("Întrebări frecvente"),
         QStringLiteral(
             "• Trebuie să completez antetul? Nu, datele antetului se completează automat.\n"
             "• Pot modifica un document după generare? Da, îl editezi în Word din „Documentele mele”.\n"
             "• Am generat un document greșit. Rămâne ciornă (Draft): îl poți șterge sau duplica.\n"
             "• Nu pot folosi un template din Bibliotecă. Adaugă-l mai întâi în „Biblioteca mea”.\n"
             "• De unde vin numele directorului și secretarului? Din contactele ZENTRIX3 marcate ca semnatari "
             "pentru anul școlar curent.\n"
             "• Pot avea două documente cu același titlu? Da, titlurile se pot repeta.\n"
             "• Un cadru nou nu apare la clienți. Rulează din nou sincronizarea cadrelor.")},
    };
    return chapters;
}

ContracteHelpDialog::ContracteHelpDialog(QWidget *parent) : QDialog(parent), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("contracteHelpDialog"));
    setWindowTitle(QStringLiteral("Ghid — Modul Contracte"));
    setModal(true);
    if (parent)
        resize(parent->window()->size());

    auto *bar = new PageBar(this);
    bar->setTint(AppTheme::schoolAccount, AppTheme::onPrimary);
    // The guide's bar opens with the information sign.
    bar->setLeadingIcon(glyphs::kInfo);
    bar->setTitle(QStringLiteral("Ghid — Modul Contracte"));
    connect(bar->addAction(QStringLiteral("\u2191"), QStringLiteral("Înapoi la cuprins"), QStringLiteral("ghidCuprinsBar")),
            &QToolButton::clicked, this, &ContracteHelpDialog::jumpToContents);
    connect(bar->addAction(QStringLiteral("\u2715"), QStringLiteral("Închide"), QStringLiteral("ghidInchideBar")),
            &QToolButton::clicked, this, &QDialog::reject);

    auto *page = new QWidget(m_scroll);
    auto *pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(24, 16, 24, 16);
    auto *inner = new QWidget(page);
    inner->setMaximumWidth(kHelpMaxWidth);
    pageRow->addStretch(1);
    pageRow->addWidget(inner, 100);
    pageRow->addStretch(1);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    const QList<ContracteHelpChapter> &chapters = contracteHelpChapters();
    m_contents = new QFrame(inner);
    m_contents->setObjectName(QStringLiteral("ghidCuprins"));
    setSurface(m_contents, Surface{AppTheme::surface, AppTheme::outline, 8, 16});
    auto *toc = new QVBoxLayout(m_contents);
    toc->setSpacing(4);
    auto *tocTitle = plainLabel(QStringLiteral("☰  CUPRINS"), m_contents);
    setTextStyle(tocTitle, AppTheme::fontHeading, QFont::Bold, AppTheme::textPrimary);
    toc->addWidget(tocTitle);
    for (int i = 0; i < chapters.size(); ++i) {
        const ContracteHelpChapter &chapter = chapters.at(i);
        auto *row = new ContentsRow(QStringLiteral("%1.  %2  %3  \u203A").arg(i + 1).arg(chapter.emoji, chapter.title),
                                    m_contents);
        row->setObjectName(QStringLiteral("ghidCuprins_") + chapter.id);
        setVariant(row, variant::kLink);
        // One line of the row's own face high: an emoji whose face is taller
        // never makes its row stand further from the next.
        row->ensurePolished();
        QStyleOptionButton option;
        option.initFrom(row);
        option.text = row->text();
        row->setFixedHeight(
            row->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, row->fontMetrics().height()), row)
                .height());
        connect(row, &QPushButton::clicked, this, [this, id = chapter.id] { jumpTo(id); });
        toc->addWidget(row, 0, Qt::AlignLeft);
        // The guide opens on its first chapter in the contents.
        if (i == 0)
            row->setFocus();
    }
    column->addWidget(m_contents);

    for (int i = 0; i < chapters.size(); ++i) {
        const ContracteHelpChapter &chapter = chapters.at(i);
        auto *card = new QFrame(inner);
        card->setObjectName(QStringLiteral("ghidCapitol_") + chapter.id);
        setSurface(card, Surface{AppTheme::surface, AppTheme::outline, 8, 20});
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setSpacing(10);
        auto *header = new QHBoxLayout;
        auto *number = plainLabel(QString::number(i + 1), card);
        number->setFixedSize(26, 26);
        number->setAlignment(Qt::AlignCenter);
        setSurface(number, Surface{AppTheme::indigoSurface, {}, 13, 0, false, AppTheme::indigo});
        setTextStyle(number, AppTheme::fontBody, QFont::Bold, AppTheme::indigo);
        auto *title = plainLabel(chapter.emoji + QStringLiteral("  ") + chapter.title, card);
        title->setWordWrap(true);
        setTextStyle(title, AppTheme::fontDialogTitle, QFont::Bold, AppTheme::textPrimary);
        auto *back = new QPushButton(QStringLiteral("Cuprins"), card);
        back->setObjectName(QStringLiteral("ghidCuprinsDin_") + chapter.id);
        back->setAccessibleName(QStringLiteral("Cuprins (din ") + chapter.title + QLatin1Char(')'));
        setVariant(back, variant::kLink);
        connect(back, &QPushButton::clicked, this, &ContracteHelpDialog::jumpToContents);
        header->addWidget(number);
        header->addWidget(title, 1);
        header->addWidget(back);
        cardColumn->addLayout(header);
        auto *body = plainLabel(chapter.body, card);
        body->setWordWrap(true);
        body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setTextStyle(body, AppTheme::fontBodyLarge, QFont::Normal, AppTheme::textPrimary);
        cardColumn->addWidget(body);
        column->addWidget(card);
        m_cards.insert(chapter.id, card);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *toContents = new QPushButton(QStringLiteral("Înapoi la cuprins"), inner);
    toContents->setObjectName(QStringLiteral("ghidInapoi"));
    setVariant(toContents, variant::kOutlined);
    connect(toContents, &QPushButton::clicked, this, &ContracteHelpDialog::jumpToContents);
    QPushButton *understood = makeFilledButton(QStringLiteral("Am înțeles"), inner, QStringLiteral("ghidAmInteles"));
    connect(understood, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(toContents);
    buttons->addSpacing(12);
    buttons->addWidget(understood);
    buttons->addStretch(1);
    column->addLayout(buttons);

    m_scroll->setAccessibleName(QStringLiteral("Capitolele ghidului"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(page);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
}

int ContracteHelpDialog::scrollPosition() const
{
    return m_scroll->verticalScrollBar()->value();
}

void ContracteHelpDialog::scrollToWidget(QWidget *target, int offset)
{
    if (!target || !m_scroll->widget())
        return;
    const int y = target->mapTo(m_scroll->widget(), QPoint(0, 0)).y() - offset;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    auto *animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kHelpScrollMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(qBound(bar->minimum(), y, bar->maximum()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ContracteHelpDialog::jumpTo(const QString &chapterId)
{
    scrollToWidget(m_cards.value(chapterId), m_scroll->viewport()->height() * 2 / 100);
}

void ContracteHelpDialog::jumpToContents()
{
    scrollToWidget(m_contents, m_contents->mapTo(m_scroll->widget(), QPoint(0, 0)).y());
}

} // namespace zentrix::contracte
