#include "screens/fm/date_unitate_dialog.h"

#include "services/fm/fm_api_service.h"
#include "core/app_context.h"
#include "widgets/accessible_marks.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zentrix::fm {

namespace {

QLineEdit *field(const QString &objectName, const QString &hint)
{
    auto *f = new QLineEdit;
    f->setObjectName(objectName);
    f->setPlaceholderText(hint);
    return f;
}

QWidget *captioned(const QString &caption, QWidget *field)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    QLabel *c = plainLabel(caption);
    setTextStyle(c, AppTheme::fontCaption, QFont::Medium, AppTheme::textLabel);
    c->setBuddy(field);
    field->setAccessibleName(caption);
    l->addWidget(c);
    l->addWidget(field);
    return w;
}

QLabel *box(const QString &objectName, const QColor &background, const QColor &text)
{
    QLabel *l = plainLabel(QString(), nullptr, QString(), objectName);
    l->setWordWrap(true);
    setSurface(l, {background, {}, 8, 8, false, text});
    return l;
}

// Save the fields trimmed, in the server's order.
QCoro::Task<DateUnitateSalvate> save(std::shared_ptr<FmApiService> api, QString director, QString secretar, QString antet,
                              QString minister, QString cif)
{
    co_return co_await api->fmDateSuplimentareSave(antet, cif, director, minister, secretar);
}

} // namespace

DateUnitateDialog::DateUnitateDialog(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("dateUnitateDialog"));
    setWindowTitle(QStringLiteral("Date unitate"));
    setModal(true);
    setMaximumSize(720, 720);
    setMinimumWidth(560);
    auto *layout = new QVBoxLayout(this);
    QLabel *title = plainLabel(QStringLiteral("Date unitate (folosite în PDF foi matricole)"));
    setTextStyle(title, AppTheme::fontHeading, QFont::Bold, AppTheme::primary);
    layout->addWidget(title);
    QLabel *note = plainLabel(QStringLiteral("Aceste date apar pe TOATE foile matricole / adeverințele de studii "
                                             "generate. Modificările se aplică imediat (la următorul PDF generat)."));
    note->setWordWrap(true);
    setTextStyle(note, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
    layout->addWidget(note);
    layout->addWidget(makeDivider(this));

    m_loadingText = plainLabel(QStringLiteral("Se încarcă…"), nullptr, QString(), QStringLiteral("loadingText"));
    layout->addWidget(m_loadingText);

    m_form = new QWidget;
    auto *grid = new QGridLayout(m_form);
    grid->setContentsMargins(0, 0, 0, 0);
    m_director = field(QStringLiteral("director"), QStringLiteral("ex. NUME PRENUME"));
    m_secretar = field(QStringLiteral("secretar"), QStringLiteral("ex. NUME PRENUME"));
    m_minister = field(QStringLiteral("minister"), kMinisterImplicit);
    m_cif = field(QStringLiteral("cif"), QStringLiteral("ex. 40718263"));
    m_cif->setMaxLength(10);
    m_antet = new QPlainTextEdit;
    m_antet->setObjectName(QStringLiteral("antet"));
    // Several lines: Return breaks the line, Tab moves on to "Salvează".
    m_antet->setTabChangesFocus(true);
    m_antet->setPlaceholderText(
        QStringLiteral("Localitatea X, str. Y, nr. Z, județul B Email:scoala@... Tel: 02XX XXX XXX"));
    m_antet->setFixedHeight(QFontMetrics(m_antet->font()).lineSpacing() * 4 + 16);
    grid->addWidget(captioned(QStringLiteral("Director"), m_director), 0, 0, 1, 2);
    grid->addWidget(captioned(QStringLiteral("Secretar"), m_secretar), 0, 2, 1, 2);
    grid->addWidget(captioned(QStringLiteral("Minister"), m_minister), 1, 0, 1, 3);
    grid->addWidget(captioned(QStringLiteral("CIF"), m_cif), 1, 3, 1, 1);
    grid->addWidget(captioned(QStringLiteral("Antet (adresa, telefon, email)"), m_antet), 2, 0, 1, 4);
    // Four equal quarters: the names share the width, the ministry line
    // takes three quarters and the fiscal code one.
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    // The fields scroll in the height the boxes and buttons leave, so the
    // buttons are never cut off when a result box shows.
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("formScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_form);
    setSurface(m_scroll, {});
    layout->addWidget(m_scroll, 1);

    m_error = box(QStringLiteral("errorBox"), AppTheme::errorSurface, AppTheme::errorDark);
    // A screen reader is told each line the moment it shows.
    setAccessibleAlert(m_error);
    m_retry = makeTextButton(QStringLiteral("Reîncearcă"), this, QStringLiteral("retryButton"));
    auto *errorRow = new QHBoxLayout;
    errorRow->addWidget(m_error, 1);
    errorRow->addWidget(m_retry);
    layout->addLayout(errorRow);
    // A saved form: a green tick beside the success text, on light green.
    m_successFrame = new QFrame(this);
    m_successFrame->setObjectName(QStringLiteral("successFrame"));
    setSurface(m_successFrame, {AppTheme::successSurface, {}, 8});
    auto *successRow = new QHBoxLayout(m_successFrame);
    successRow->setContentsMargins(8, 8, 8, 8);
    successRow->setSpacing(8);
    auto *tick = new QLabel(m_successFrame);
    tick->setPixmap(glyphIcon(glyphs::kCheck, AppTheme::success, 20).pixmap(20, 20));
    successRow->addWidget(tick, 0, Qt::AlignTop);
    m_success = plainLabel(QString(), m_successFrame, AppTheme::textStyle(AppTheme::fontBody, AppTheme::successDark),
                           QStringLiteral("successBox"));
    m_success->setWordWrap(true);
    setAccessibleAlert(m_success);
    successRow->addWidget(m_success, 1);
    layout->addWidget(m_successFrame);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = makeTextButton(QStringLiteral("Renunță"), this, QStringLiteral("cancelButton"));
    m_save = makeFilledButton(QStringLiteral("Salvează"), this, QStringLiteral("saveButton"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    // Read last, after the form and a refusal or success shown above.
    keepButtonRowLast(this, {m_cancel, m_save});

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &DateUnitateDialog::salveaza);
    connect(m_retry, &QPushButton::clicked, this, &DateUnitateDialog::incarca);
    incarca();
}

void DateUnitateDialog::incarca()
{
    m_loading = true;
    m_loadFailed = false;
    m_error->clear();
    refresh();
    m_work->run<DateUnitate>(
        m_work->service<FmApiService>()->fmDateSuplimentareGet(),
        [this](DateUnitate data) {
            fill(data);
            m_loading = false;
            m_loaded = true;
            refresh();
            fitToContent();
        },
        [this](const QString &text) {
            // The form stays as it was (empty the first time, without the
            // ministry's default) and can be filled in and saved.
            m_loading = false;
            m_loadFailed = true;
            m_error->setText(QStringLiteral("Eroare încărcare: ") + text);
            refresh();
            fitToContent();
        });
}

void DateUnitateDialog::fitToContent()
{
    // As wide as allowed (720, 24 pixels inside the window) and as tall as
    // the form needs, within the same bounds; beyond them the fields scroll.
    QSize room(720, 720);
    if (parentWidget())
        room = room.boundedTo(parentWidget()->window()->size() - QSize(48, 48));
    layout()->activate();
    resize(qMax(minimumWidth(), room.width()), qMin(sizeHint().height(), room.height()));
    // Grown, it stays centred over the window it belongs to.
    if (parentWidget()) {
        const QWidget *window = parentWidget()->window();
        const QPoint centre = window->mapToGlobal(window->rect().center());
        move(isWindow() ? centre - rect().center() : mapFromGlobal(centre) - rect().center());
    }
}

void DateUnitateDialog::fill(const DateUnitate &data)
{
    m_director->setText(data.director);
    m_secretar->setText(data.secretar);
    m_antet->setPlainText(data.antet);
    m_cif->setText(data.cif);
    m_minister->setText(data.minister.isEmpty() ? kMinisterImplicit : data.minister);
    // Long values show from their start.
    for (QLineEdit *edit : {m_director, m_secretar, m_minister, m_cif})
        edit->setCursorPosition(0);
}

void DateUnitateDialog::salveaza()
{
    if (m_loading || m_saving || m_saved)
        return;
    m_saving = true;
    m_loadFailed = false;
    m_error->clear();
    m_success->clear();
    refresh();
    m_work->run<DateUnitateSalvate>(
        m_work->asWrite(save(m_work->writer<FmApiService>(), m_director->text().trimmed(), m_secretar->text().trimmed(),
                             m_antet->toPlainText().trimmed(), m_minister->text().trimmed(), m_cif->text().trimmed())),
        [this](DateUnitateSalvate reply) {
            m_saving = false;
            m_saved = true;
            m_success->setText(reply.randNou
                                   ? QStringLiteral("Date salvate (rând nou creat).")
                                   : QStringLiteral("Date actualizate."));
            refresh();
            QTimer::singleShot(kCloseDelayMs, this, [this] {
                if (isVisible())
                    done(QDialog::Accepted);
            });
        },
        [this](const QString &text) {
            m_saving = false;
            m_error->setText(QStringLiteral("Eroare salvare: ") + text);
            refresh();
        });
}

void DateUnitateDialog::refresh()
{
    m_loadingText->setVisible(m_loading);
    m_scroll->setVisible(!m_loading);
    m_form->setEnabled(!m_loading && !m_saving);
    m_error->setVisible(!m_error->text().isEmpty());
    m_retry->setVisible(m_loadFailed && !m_loading);
    m_successFrame->setVisible(!m_success->text().isEmpty());
    m_cancel->setEnabled(!m_saving);
    // While the save runs, a small progress circle turns beside its words.
    setButtonBusy(m_save, m_saving, AppTheme::onPrimary);
    // Once saved it stays off until the dialog closes, the keyboard waiting
    // on it rather than going round to the first field.
    m_save->setEnabled(!m_loading && !m_saving && !m_saved);
    m_save->setText(m_saving ? QStringLiteral("Se salvează…") : QStringLiteral("Salvează"));
}

} // namespace zentrix::fm
