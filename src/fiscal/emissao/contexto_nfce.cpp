#include "fiscal/emissao/contexto_nfce.h"

#include "fiscal/nfe/consulta_urls.h"

namespace kv::fiscal {

EmitenteNfce emitente_nfce(const ConfiguracaoFiscal& config, const QString& cnpj)
{
    EmitenteNfce e;
    // Digits, and the capital letters of an alphanumeric CNPJ.
    for (const QChar c : cnpj.toUpper())
        if (c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            e.cnpj += c;
    e.cUF = uf_codigo(config.sefaz.uf);
    e.ambiente = config.sefaz.ambiente;
    e.serie = config.serie > 0 ? config.serie : 1;
    return e;
}

}  // namespace kv::fiscal
