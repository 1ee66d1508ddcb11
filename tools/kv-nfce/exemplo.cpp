#include "tools/kv-nfce/exemplo.h"

#include "core/documents.h"
#include "fiscal/nfe/access_key.h"
#include "fiscal/nfe/consulta_urls.h"
#include "fiscal/nfe/gtin.h"
#include "fiscal/nfe/totals.h"

#include <stdexcept>

namespace kv::nfce {
namespace {

using namespace kv::fiscal;

Det item(const ProdutoLoja& p, int crt)
{
    Det det;
    Prod& prod = det.prod;
    prod.cProd = p.ref.isEmpty() ? p.codigo : p.ref;
    prod.cEAN = c_ean_from_barcode(p.barra);
    prod.cEANTrib = prod.cEAN;
    prod.xProd = p.descricao;
    prod.NCM = p.ncm.size() == 8 ? p.ncm : QStringLiteral("00000000");
    prod.CFOP = QStringLiteral("5102");
    prod.uCom = prod.uTrib = p.un.isEmpty() ? QStringLiteral("UN") : p.un;
    prod.qCom = prod.qTrib = 1;
    prod.vUnCom = prod.vUnTrib = p.venda;
    prod.vProd = p.venda;
    // CSOSN under the Simples Nacional (CRT 1 and 4), CST otherwise.
    if (crt == 1 || crt == 4)
        det.imposto.icms.CSOSN = QStringLiteral("102");
    else
        det.imposto.icms.CST = QStringLiteral("41");
    return det;
}

}  // namespace

NFe nfce_exemplo(const Loja& loja, const QString& cMun, int nNF, const QDateTime& agora)
{
    if (loja.produtos.empty())
        throw std::runtime_error("A loja não tem produtos com preço de venda");
    const QString municipio = cMun.isEmpty() ? loja.cMun : cMun;
    if (municipio.size() != 7)
        throw std::runtime_error("Código IBGE do município não encontrado na tabela cidades: informe --cmun");

    NFe doc;
    Ide& ide = doc.ide;
    ide.cUF = uf_codigo(loja.sistema.uf.toUpper());
    ide.nNF = nNF;
    ide.serie = serie_nfce(loja.confignf.NFCE_Serie);
    ide.cNF = random_cnf(nNF);
    ide.dhEmi = agora;
    ide.cMunFG = municipio;
    ide.verProc = QStringLiteral("K.V. v.1.0.0.0");
    ide.tp_amb = loja.confignf.operacao != 0 ? TipoAmbiente::Producao : TipoAmbiente::Homologacao;

    Emit& e = doc.emitente;
    e.CNPJ = core::digits_only(loja.cnpj);
    e.xNome = loja.razao;
    e.xFant = loja.fantasia;
    e.enderEmit.xLgr = loja.endereco;
    e.enderEmit.nro = loja.nro.isEmpty() ? QStringLiteral("SN") : loja.nro;
    e.enderEmit.xCpl = loja.complemento;
    e.enderEmit.xBairro = loja.bairro;
    e.enderEmit.cMun = municipio;
    e.enderEmit.xMun = loja.cidade;
    e.enderEmit.UF = loja.sistema.uf.toUpper();
    e.enderEmit.CEP = core::digits_only(loja.cep);
    e.enderEmit.fone = core::digits_only(loja.telefone);
    e.IE = core::digits_only(loja.ie);
    e.CRT = loja.crt + 1;

    for (const ProdutoLoja& p : loja.produtos)
        doc.det.push_back(item(p, e.CRT));
    doc.infRespTec = loja.infRespTec;
    doc.total = sum_totals(doc.det);
    doc.pag.detPag.push_back(DetPag{0, QStringLiteral("01"), {}, doc.total.icmsTot.vNF, {}, {}, {}, {}});
    return doc;
}

}  // namespace kv::nfce
