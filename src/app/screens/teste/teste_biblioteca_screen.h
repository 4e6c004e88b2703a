#pragma once

#include "models/teste/teste_models.h"
#include "widgets/cards/search_texts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::teste {

class BibliotecaListModel;

// The "Bibliotecă" tab: every saved questionnaire with its state from its
// launches, searched by text and filtered by subject and state; a card
// opens the questionnaire in the editor (the library reloads when the
// editor closes) and its menu deletes it.
class TesteBibliotecaScreen : public QWidget {
    Q_OBJECT
public:
    explicit TesteBibliotecaScreen(AppContext &context, QWidget *parent = nullptr);
    ~TesteBibliotecaScreen() override;

    void reload();
    // The distinct non-empty subjects of every loaded questionnaire, sorted.
    QStringList disciplineUnice() const;
    const QList<teste::Chestionar> &filtrate() const { return m_filtrate; }

private:
    void applyFilters();
    void rebuildChips();
    // Checks the chosen subject's and the chosen state's chips alone.
    void showChoice();
    void toggleDisciplina(const QString &disciplina);
    void toggleStare(const QString &stare);
    void showMenu(int row, const QPoint &globalPos);
    void confirmDelete(const teste::Chestionar &chestionar);
    void openEditor(int chestionarId);

    AppContext &m_context;
    PageWork *m_work;
    QList<teste::Chestionar> m_toate;
    // What the search looks in, made once when the library arrives (in
    // m_toate's order).
    QList<SearchTexts> m_cautate;
    QList<teste::Chestionar> m_filtrate;
    QList<teste::Trimitere> m_trimiteri;
    std::optional<QString> m_filtruDisciplina;
    std::optional<QString> m_filtruStare;
    bool m_arataFiltre = false;

    LoadStateView *m_state;
    QLineEdit *m_cautare = nullptr;
    QToolButton *m_filtre = nullptr;
    QWidget *m_panel = nullptr;
    QScrollArea *m_disciplineRow = nullptr;
    QScrollArea *m_stareRow = nullptr;
    QHBoxLayout *m_disciplineChips = nullptr;
    QHBoxLayout *m_stareChips = nullptr;
    QButtonGroup *m_disciplinaGroup = nullptr;
    QButtonGroup *m_stareGroup = nullptr;
    // The subjects the chips show.
    QStringList m_disciplineShow;
    QLabel *m_count = nullptr;
    QStackedWidget *m_listPages = nullptr;
    CardListView *m_list = nullptr;
    BibliotecaListModel *m_model = nullptr;
};

} // namespace zentrix::teste
