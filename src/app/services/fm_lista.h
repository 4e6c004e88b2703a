#pragma once

#include "models/fm_document.h"
#include "models/fm_nivel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <QCoroTask>

#include <optional>

namespace zentrix {
class ApiService;
}

namespace zentrix::fm {

// What the document list shows: one page of the documents of a level.
struct FmListaState {
    static constexpr int kPageSize = 50;

    NivelFM nivel = NivelFM::gim;
    // "FOAIE MATRICOLĂ" or "ADEVERINȚĂ DE STUDII"; none lists both.
    std::optional<QString> tipFiltru;
    int page = 1;
    QString query; // trimmed
    QList<DocumentMaster> rows;
    int total = 0;
    bool loading = false;
    std::optional<QString> error;

    int pageSize() const { return kPageSize; }
    // 1 when there is nothing, else the integer ceiling of total / 50.
    int lastPage() const;
};

// The rows of one page of fm_lista (or fm_lista_combinata), read with the
// level; total as a number or numeric text (else 0). Raises on a reply of
// the wrong shape.
struct FmListaPage {
    QList<DocumentMaster> rows;
    int total = 0;
};
FmListaPage readFmListaPage(const QJsonObject &data, NivelFM nivel);
QCoro::Task<FmListaPage> loadFmListaPage(ApiService &api, NivelFM nivel, int page, QString query,
                                         std::optional<QString> tip);

// The document list's state and its operations. Loads as soon as it is
// built. When loads overlap (a level change, a page change, a search in
// quick succession) only the newest one applies its answer, so the rows
// shown always belong to the current level, filter, search and page. A
// failed load keeps the last good rows under the error.
class FmListaNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 350;

    explicit FmListaNotifier(ApiService &api, QObject *parent = nullptr);
    ~FmListaNotifier() override;

    const FmListaState &state() const { return m_state; }

    // Loads the current page.
    void incarca();
    // Another level: page 1, no search text, no rows; then loads.
    void setNivel(NivelFM nivel);
    // Another type filter (none: all): page 1, then loads.
    void setTipFiltru(const std::optional<QString> &tip);
    // Searches the trimmed text on page 1, 350 ms after the last call.
    void setQuery(const QString &text);
    // Another page between 1 and the last one; others are ignored.
    void setPage(int page);

Q_SIGNALS:
    // The state changed.
    void changed();
    // The newest load ended (rows or error applied).
    void loaded();

private:
    static QCoro::Task<> runLoad(QPointer<FmListaNotifier> self, ApiService &api, int generation, NivelFM nivel,
                                 int page, QString query, std::optional<QString> tip);
    void apply(int generation, const FmListaPage *page, const QString &error);

    ApiService &m_api;
    FmListaState m_state;
    QTimer m_searchTimer;
    QString m_pendingQuery;
    int m_generation = 0;
};

} // namespace zentrix::fm
