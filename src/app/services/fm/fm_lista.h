#pragma once

#include "models/fm/fm_document.h"
#include "models/fm/fm_nivel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

#include <optional>

namespace zentrix::fm {

class FmApiService;

// What the document list shows: one page of the documents of a level,
// and the choices that lead to another page. The choices answer whether the
// list must be read again; the screen reads it through its page runner
// (newest read wins, the search debounced).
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

    // Another level: page 1, no search text, no rows.
    bool selectNivel(NivelFM next);
    // Another type filter (none: all): page 1.
    bool selectTip(const std::optional<QString> &tip);
    // The trimmed text, on page 1.
    bool search(const QString &text);
    // A page between 1 and the last one; others are ignored.
    bool selectPage(int next);
};

// The rows of one page of fm_lista (or fm_lista_combinata), read with the
// level; total as a number or numeric text (else 0). Raises on a reply of
// the wrong shape.
struct FmListaPage {
    QList<DocumentMaster> rows;
    int total = 0;
};
FmListaPage readFmListaPage(const QJsonObject &data, NivelFM nivel);
QCoro::Task<FmListaPage> loadFmListaPage(std::shared_ptr<FmApiService> api, NivelFM nivel, int page, QString query,
                                         std::optional<QString> tip);

} // namespace zentrix::fm
