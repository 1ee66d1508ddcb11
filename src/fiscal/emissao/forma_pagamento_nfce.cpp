#include "fiscal/emissao/forma_pagamento_nfce.h"

#include <array>

namespace kv::fiscal {
namespace {

struct Meio {
    int forma_nfe_nfce;
    const char* tPag;
    const char* descricao;
};

// Code 18 has no means of its own in the table of means of payment: it goes
// out as "other" under its name, which is what the authority accepts.
constexpr std::array kMeios{
    Meio{0, "01", "Dinheiro"},
    Meio{1, "02", "Cheque"},
    Meio{2, "03", "Cartão de Crédito"},
    Meio{3, "04", "Cartão de Débito"},
    Meio{4, "21", "Crédito em Loja"},
    Meio{5, "10", "Vale Alimentação"},
    Meio{6, "11", "Vale Refeição"},
    Meio{7, "12", "Vale Presente"},
    Meio{8, "13", "Vale Combustível"},
    Meio{9, "14", "Duplicata Mercantil"},
    Meio{11, "17", "PIX - Dinâmico"},
    Meio{12, "05", "Cartão da Loja (Private Label)"},
    Meio{13, "15", "Boleto Bancário"},
    Meio{14, "16", "Deposito Bancário"},
    Meio{15, "18", "Transferência Bancária"},
    Meio{16, "19", "Programa Fidelidade"},
    Meio{17, "90", "Sem Pagamento"},
    Meio{18, "99", "Regime Especial NFF"},
    Meio{19, "20", "PIX - Estático"},
    Meio{20, "22", "Falha de hardware do sistema emissor"},
    Meio{21, "91", "Pagamento Posterior"},
};

}  // namespace

MeioPagamentoNfce meio_pagamento_nfce(int forma_nfe_nfce, const QString& formaDaVenda)
{
    for (const Meio& m : kMeios)
        if (m.forma_nfe_nfce == forma_nfe_nfce)
            return {QString::fromLatin1(m.tPag), QString::fromUtf8(m.descricao)};
    const QString nome = formaDaVenda.trimmed();
    return {QString::fromLatin1(kTPagOutros), nome.isEmpty() ? QStringLiteral("Outro") : nome};
}

QString descricao_meio_pagamento(const DetPag& pagamento)
{
    if (pagamento.tPag != QLatin1String(kTPagOutros))
        for (const Meio& m : kMeios)
            if (pagamento.tPag == QLatin1String(m.tPag))
                return QString::fromUtf8(m.descricao);
    return meio_pagamento_nfce(-1, pagamento.xPag).descricao;
}

FormaPagamentoNfce forma_pagamento_nfce(data::Connection& loja, const QString& forma)
{
    const auto row = loja.query_row(QStringLiteral("select forma_nfe_nfce,evento from formas where descricao=?"), {forma});
    if (!row)
        return {meio_pagamento_nfce(-1, forma), 0};
    const int codigo = row->isNull(QStringLiteral("forma_nfe_nfce")) ? -1 : row->toInt(QStringLiteral("forma_nfe_nfce"));
    return {meio_pagamento_nfce(codigo, forma), row->toInt(QStringLiteral("evento"))};
}

}  // namespace kv::fiscal
