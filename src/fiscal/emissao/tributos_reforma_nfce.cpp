#include "fiscal/emissao/tributos_reforma_nfce.h"

#include "core/rounding.h"

namespace kv::fiscal {
namespace {

double centavos(double v) { return core::round_nbr5891(v, 2); }

std::optional<double> se_positivo(double v)
{
    return v > 0 ? std::optional<double>(v) : std::nullopt;
}

// One rate group: the value at the rate, its deferred part, the tax given
// back and the reduced rate, each written only when the product has it.
AliquotaIbsCbs aliquota(const data::Row* p9, double base, const char* aliq, double padrao, const char* dif,
                        const char* devolvido, const char* reducao, const char* efetiva)
{
    const auto valor = [&](const char* coluna) {
        return p9 ? p9->toDouble(QString::fromLatin1(coluna)) : 0.0;
    };
    AliquotaIbsCbs a;
    a.aliquota = valor(aliq) != 0 ? valor(aliq) : padrao;
    double aplicada = a.aliquota;
    if (const auto pRed = se_positivo(valor(reducao))) {
        // A reduced rate is the one the tax is charged at.
        aplicada = valor(efetiva) > 0 ? valor(efetiva) : a.aliquota * (1 - *pRed / 100);
        a.pRedAliq = pRed;
        a.pAliqEfet = aplicada;
    }
    a.valor = centavos(aplicada / 100 * base);
    if (const auto pDif = se_positivo(valor(dif))) {
        a.pDif = pDif;
        a.vDif = centavos(*pDif / 100 * a.valor);
    }
    a.vDevTrib = se_positivo(valor(devolvido));
    return a;
}

}  // namespace

void aplicar_tributos_reforma(data::Connection& loja, int codigoProduto, Det& det)
{
    const auto linha = loja.query_row(QStringLiteral("select * from prod9 where codigo=?"), {codigoProduto});
    const data::Row* p9 = linha ? &*linha : nullptr;
    const auto texto = [&](const char* coluna) {
        return p9 ? p9->toString(QString::fromLatin1(coluna)).trimmed() : QString();
    };
    const Prod& prod = det.prod;
    const double operacao = prod.vProd + prod.vFrete + prod.vSeg + prod.vOutro - prod.vDesc;
    Imposto& imp = det.imposto;

    double vIS = 0;
    if (!texto("cstis").isEmpty()) {
        ImpostoSeletivo is;
        is.CSTIS = texto("cstis");
        is.cClassTribIS = texto("cclasstribis");
        is.vBCIS = centavos(operacao);
        is.pIS = p9->toDouble(QStringLiteral("aliqis"));
        if (p9->toDouble(QStringLiteral("aliqisespec")) > 0) {
            is.pISEspec = p9->toDouble(QStringLiteral("aliqisespec"));
            is.uTrib = QStringLiteral("UNIDAD");
            is.qTrib = prod.qTrib;
        }
        is.vIS = vIS = centavos(is.pIS / 100 * is.vBCIS);
        imp.is = is;
    }

    const double base = centavos(operacao - imp.pis.valor - imp.cofins.valor - imp.icms.vICMS -
                                 imp.icms.vFCP.value_or(0) + vIS);
    GrupoIbsCbs g;
    g.vBC = base;
    g.ibsUF = aliquota(p9, base, "aliqibsuf", kAliquotaIbsUfPadrao, "aliqdifibsuf", "vldevtribibsuf", "aliqredibsuf",
                       "aliqefetibsuf");
    g.ibsMun = aliquota(p9, base, "aliqibsmun", 0, "aliqdifibsmun", "vldevtribibsmun", "aliqredibsmun", "aliqefetibsmun");
    g.cbs = aliquota(p9, base, "aliqcbs", kAliquotaCbsPadrao, "aliqdifcbs", "vldevtribcbs", "aliqredcbs", "aliqefetcbs");

    IbsCbs ibscbs;
    ibscbs.CST = texto("cstcbs").isEmpty() ? QStringLiteral("000") : texto("cstcbs");
    ibscbs.cClassTrib = texto("cclasstribcbs").isEmpty() ? QStringLiteral("000001") : texto("cclasstribcbs");
    ibscbs.gIBSCBS = g;
    imp.ibscbs = ibscbs;
}

}  // namespace kv::fiscal
