#pragma once
// The conference of a pre-sale: the goods placed in the sale in progress are
// compared with the pre-sale's, and a checker holding access 216 approves.

#include "data/connection.h"
#include "data/operators/operator_directory.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kv::presale {

inline const QString kUsuarioNaoEncontrado = QStringLiteral("Usuário não encontrado !");
inline const QString kConferenteNaoEncontrado =
    QStringLiteral("Conferente não encontrado para realizar a operação !");
inline const QString kPreVendaIndisponivel =
    QStringLiteral("Pré venda solicitada não encontrada ou não disponível para conferência !");
inline const QString kConferenciaPendente =
    QStringLiteral("A conferência está pendente de alguma informação. Revise e tente novamente !");

// One product of the comparison list.
struct ItemConferido {
    qint64 codigo = 0;
    QString ref, barra, marca, descricao, un;
    double qtde_prevenda = 0;
    double qtde_conferida = 0;
    double qtde_diferenca() const { return qtde_prevenda - qtde_conferida; }
};

struct PreVendaAConferir {
    qint64 numero = 0;
    QString id;
    QDate data;
    QTime hora;
    double vlliquido = 0;
    int vendedor = 0;
    QString nomeVendedor;
};

enum class ResultadoCracha {
    Conferente,       // holds access 216
    SemAcesso,        // "Conferente não encontrado para realizar a operação !"
    NaoEncontrado,    // "Usuário não encontrado !"
};

class ConferenciaPreVenda {
public:
    ConferenciaPreVenda(data::Connection& local, data::Connection& shared) : local_(local), shared_(shared) {}

    // A badge: its employee, checked for access 216 by his code in
    // `acessos` (the password is never read).
    ResultadoCracha identificar(const QString& cracha, data::Funcionario& conferente);

    // An open pre-sale (empty status, "A" or "C") by `id` or
    // `identificador`, the code bound.
    std::optional<PreVendaAConferir> buscar(const QString& codigo);

    // `conferir_prevenda`: the goods of the sale in progress against the
    // pre-sale's goods (lines of `tipo` 0 on both sides), product by
    // product; true when every difference is zero.
    bool conferir_prevenda(qint64 numero);
    const std::vector<ItemConferido>& itens() const { return itens_; }

    // "ENTER - Ok": the approval and the checker written in one
    // transaction, then the working tables emptied.
    void aprovar(qint64 numero, int conferente, const QDateTime& agora);

private:
    ItemConferido& item(qint64 codigo);

    data::Connection& local_;
    data::Connection& shared_;
    std::vector<ItemConferido> itens_;
};

} // namespace kv::presale
