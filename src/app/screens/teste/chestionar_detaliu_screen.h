#pragma once

#include "models/teste/teste_models.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::teste {

class EditorListModel;

// Largest picture uploaded, in raw bytes.
inline constexpr qint64 kMaxImagineBytes = 204800;

// The MIME type of a picture from its first bytes: "image/png",
// "image/gif", or "image/jpeg" for JPEG, WebP and BMP; empty for anything
// else.
QString imagineMime(const QByteArray &bytes);

// Reads points or a score typed by the teacher ("2.5" or "2,5"); none when
// the text cannot be read.
std::optional<double> parsePunctaj(const QString &text);

// One saved questionnaire, edited on the server as the teacher goes: title
// and description, questions of the five types, their options and the
// pictures of both. Every change is sent at once and the questions reload;
// title and description typed but not saved yet are kept across reloads.
class ChestionarDetaliuScreen : public QWidget {
    Q_OBJECT
public:
    ChestionarDetaliuScreen(AppContext &context, int chestionarId, QWidget *parent = nullptr);
    ~ChestionarDetaliuScreen() override;

    int chestionarId() const { return m_chestionarId; }
    bool esteTest() const;
    EditorListModel *model() const { return m_model; }

    void reload();

    static inline const QString kPreviewTitle = QStringLiteral("Previzualizare PDF martor");

private:
    void render(const teste::ChestionarDetaliu &chestionar);
    void loadImagini();
    void saveChestionar();
    void addIntrebare();
    void editIntrebare(const teste::IntrebareDB &intrebare);
    void deleteIntrebare(const teste::IntrebareDB &intrebare);
    void addOptiune(const teste::IntrebareDB &intrebare);
    void editOptiune(const teste::IntrebareDB &intrebare, const teste::OptiuneDB &optiune);
    void deleteOptiune(const teste::OptiuneDB &optiune);
    void uploadImagine(bool intrebare, int id, bool areImagine);
    void deleteImagine(bool intrebare, int id);
    void showMenu(int row, const QPoint &globalPos);
    // A change: on success the questions reload (after successText, when
    // given); a failure shows "Eroare: " and the failure's text.
    void change(QCoro::Task<> task, const QString &successText = {});
    void message(const QString &text);
    // Builds the answer key and shows it on the preview page.
    void previzualizarePdf();

    AppContext &m_context;
    const int m_chestionarId;
    PageWork *m_work;
    PageBar *m_bar;
    QToolButton *m_pdfButton = nullptr;
    LoadStateView *m_state;
    std::optional<teste::ChestionarDetaliu> m_chestionar;
    // The title and description as last read or saved: a field still
    // holding them takes the server's values on a reload.
    QString m_titluServer;
    QString m_descriereServer;
    QLineEdit *m_titlu = nullptr;
    QPlainTextEdit *m_descriere = nullptr;
    // The subject, the chapter and the questionnaire's type badge, on one
    // line that wraps.
    QLabel *m_disciplina = nullptr;
    QLabel *m_capitol = nullptr;
    QLabel *m_tipBadge = nullptr;
    QLabel *m_heading = nullptr;
    CardListView *m_list = nullptr;
    EditorListModel *m_model = nullptr;
};

} // namespace zentrix::teste
