#pragma once

#include "models/teste/teste_models.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix
namespace zentrix::teste {
class ChestionareApiService;
}

namespace zentrix::teste {

class PickerListModel;

// The knowledge tests with questions that can be launched, searched and
// filtered by subject; a tap emits chosen() and closes the picker.
class SelecteazaChestionarScreen : public QWidget {
    Q_OBJECT
public:
    SelecteazaChestionarScreen(AppContext &context, std::shared_ptr<teste::ChestionareApiService> service,
                               QWidget *parent = nullptr);
    ~SelecteazaChestionarScreen() override;

    const QList<teste::Chestionar> &shown() const;

Q_SIGNALS:
    void chosen(const teste::Chestionar &chestionar);

private:
    void load();
    void applyFilters();
    void rebuildChips();
    // Checks the chosen subject's chip alone.
    void showChoice();

    AppContext &m_context;
    std::shared_ptr<teste::ChestionareApiService> m_service;
    PageWork *m_work;
    QList<teste::Chestionar> m_eligibile;
    std::optional<QString> m_disciplina;
    LoadStateView *m_state;
    QLineEdit *m_cautare = nullptr;
    QHBoxLayout *m_chips = nullptr;
    QButtonGroup *m_chipGroup = nullptr;
    // The subjects the chips show.
    QStringList m_chipsShow;
    QLabel *m_count = nullptr;
    QStackedWidget *m_pages = nullptr;
    CardListView *m_list = nullptr;
    PickerListModel *m_model = nullptr;
};

} // namespace zentrix::teste
