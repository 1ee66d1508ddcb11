#include "fiscal/emissao/confignf_nfce.h"

#include "fiscal/emissao/erro_montagem_nfce.h"

namespace kv::fiscal {

ConfignfNfce ler_confignf_nfce(data::Connection& loja)
{
    const auto c = loja.query_row(QStringLiteral("select * from confignf"));
    if (!c)
        throw ErroMontagemNfce(QStringLiteral("Configuração fiscal da loja (confignf) não encontrada"));
    const auto texto = [&](const char* coluna) { return c->toString(QString::fromLatin1(coluna)).trimmed(); };
    const auto ou = [](const QString& valor, const char* padrao) {
        return valor.isEmpty() ? QString::fromLatin1(padrao) : valor;
    };
    ConfignfNfce n;
    n.crt = c->toInt(QStringLiteral("crt"));
    n.padroes = ler_padroes_fiscais(loja);
    n.servicosComoItens = c->toInt(QStringLiteral("NFCe_Servicos_forma")) == 0;
    n.despesasComoItens = c->toInt(QStringLiteral("NFCe_Despesas_forma")) == 0;
    n.NFCe_NCM_Servicos = texto("NFCe_NCM_Servicos");
    n.NFCe_NCM_Despesas = texto("NFCe_NCM_Despesas");
    n.pagamentoIgualProdutosOs = c->toBool(QStringLiteral("NFCe_pag_igual_prod_os"));
    n.reformaTributaria = c->toBool(QStringLiteral("aliqfixasreformatrib2026"));
    for (const char* coluna : {"obs1", "obs2", "obs3", "obs4"})
        n.obs << texto(coluna);
    n.cnpjPagamentoInstantaneo = ou(texto("NFCe_CNPJ_Pagamento_Instantaneo"), kCnpjPagamentoInstantaneoPadrao);
    n.cBenefServicos = ou(texto("NFCe_cBenef_Servicos"), kCBenefServicosPadrao);
    return n;
}

int crt_nfce(int crtConfignf)
{
    if (crtConfignf < 0 || crtConfignf > 3)
        throw ErroMontagemNfce(QStringLiteral("Regime tributário (CRT) inválido na configuração fiscal: %1").arg(crtConfignf));
    return crtConfignf + 1;
}

}  // namespace kv::fiscal
