#pragma once
// The pre-sale search: which records are listed, and what the search does
// to one (reactivate, delete, purge the loaded ones).

#include "data/connection.h"
#include "data/dialect.h"
#include "platform/clock.h"
#include "platform/data_folder_files.h"
#include "presale/configuracao_pre_venda.h"

#include <QString>
#include <QVariantList>

namespace kv::presale {

enum class StatusBusca {
    PreVendasAbertas,       // "F2 - Pré Voridu Abertas"
    PreVendasFinalizadas,   // "F3 - Pré Voridu finalizadas"
    OrcamentosAbertos,      // "F8 - Orçamentos abertos"
    OrcamentosFinalizados,  // "F9 - Orçamentos finalizados"
    Tudo,                   // "CTRL+T - Tudo"
};

struct FiltroBusca {
    QString sql;  // the condition on `pre` (joined to `cliente` as cliente)
    QVariantList binds;
};

// The records listed: open pre-sales are those with an empty status, "A"
// or "C", whether or not a text is typed; with the conference active only
// approved pre-sales are listed. The typed text matches the start of the
// identifier or of a word of the customer's name, bound.
FiltroBusca filtro_busca(const data::Dialect& dialect, StatusBusca status, const QString& texto,
                         bool conferenciaAtiva);

// The listing's query: `pre` columns plus the customer's `nome`, by number.
QString consulta_busca(const FiltroBusca& filtro);

// What became of a record after "F6 - Reativar".
enum class Reativacao {
    Desativada,  // open -> "B"
    Reativada,   // "B" -> "A"
    NaoEncontrada,
};

class BuscaPreVenda {
public:
    BuscaPreVenda(data::Connection& shared, platform::DataFolderFiles& arquivos, const platform::Clock& clock)
        : shared_(shared), arquivos_(arquivos), clock_(clock) {}

    // "F6 - Reativar": a loaded record opens again, any other is closed; in
    // one transaction. Reactivating takes nothing out of stock again.
    Reativacao reativar(qint64 numero);

    // "DEL - Apagar": the deletion log file first ("logs/prevenda-apagar-
    // <numero>-<yyyy-mm-dd-hh-mm-ss>.txt" of the data folder), then, in one
    // transaction, the stock the record still holds put back and its rows
    // deleted. False when the log file could not be written (nothing
    // deleted).
    bool apagar(qint64 numero, const QString& operador, const QString& computador);

    // "F7 - Limpar fechadas": every record of the listing with status "B",
    // deleted in one transaction. Returns how many.
    int limpar_fechadas(const FiltroBusca& listados);

private:
    void apaga_linhas(qint64 numero);

    data::Connection& shared_;
    platform::DataFolderFiles& arquivos_;
    const platform::Clock& clock_;
};

} // namespace kv::presale
