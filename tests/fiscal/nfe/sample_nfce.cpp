#include "sample_nfce.h"

#include "fiscal/nfe/totals.h"

namespace kv::fiscal::test {

Det product(int n, double quantity, double unitPrice)
{
    Det det;
    Prod& p = det.prod;
    p.cProd = QString::number(1000 + n);
    p.cEAN = QStringLiteral("7891000315507");
    p.cEANTrib = p.cEAN;
    p.xProd = QStringLiteral("PRODUTO %1 CAFÉ TORRADO 500G").arg(n);
    p.NCM = QStringLiteral("09012100");
    p.CFOP = QStringLiteral("5102");
    p.uCom = p.uTrib = QStringLiteral("UN");
    p.qCom = p.qTrib = quantity;
    p.vUnCom = p.vUnTrib = unitPrice;
    p.vProd = quantity * unitPrice;
    det.imposto.icms.CSOSN = QStringLiteral("102");
    det.imposto.vTotTrib = p.vProd * 0.1345;
    return det;
}

NFe cash_sale()
{
    NFe doc;
    Ide& ide = doc.ide;
    ide.cUF = 35;
    ide.nNF = 1234;
    ide.serie = 1;
    ide.cNF = QStringLiteral("48213957");
    ide.dhEmi = QDateTime(QDate(2026, 12, 13), QTime(10, 15, 30), Qt::OffsetFromUTC, -3 * 3600);
    ide.cMunFG = QStringLiteral("3550308");
    ide.verProc = QStringLiteral("K.V. v.1.0.0.0");
    ide.tp_amb = TipoAmbiente::Homologacao;

    Emit& e = doc.emitente;
    e.CNPJ = QStringLiteral("11222333000181");
    e.xNome = QStringLiteral("MERCEARIA BOA VISTA LTDA");
    e.xFant = QStringLiteral("Mercearia Boa Vista");
    e.enderEmit.xLgr = QStringLiteral("Rua das Laranjeiras");
    e.enderEmit.nro = QStringLiteral("120");
    e.enderEmit.xBairro = QStringLiteral("Centro");
    e.enderEmit.cMun = QStringLiteral("3550308");
    e.enderEmit.xMun = QStringLiteral("São Paulo");
    e.enderEmit.UF = QStringLiteral("SP");
    e.enderEmit.CEP = QStringLiteral("01001000");
    e.enderEmit.fone = QStringLiteral("1133334444");
    e.IE = QStringLiteral("111222333444");
    e.CRT = 1;

    doc.det.push_back(product(1, 2, 9.99));
    doc.total = sum_totals(doc.det);
    doc.pag.detPag.push_back(DetPag{0, QStringLiteral("01"), {}, 20.00, {}, {}, {}, {}});
    doc.pag.vTroco = 0.02;
    doc.infAdic.infCpl = QStringLiteral("Vl.Aproximado tributos R$ 2,69 Fonte : IBPT ");
    doc.infRespTec = InfRespTec{QStringLiteral("44555666000181"), QStringLiteral("Suporte Voridu"),
                                QStringLiteral("suporte@example.com"), QStringLiteral("5133334444"), {}, {}};
    return doc;
}

NFe normal_regime_sale(int items)
{
    NFe doc = cash_sale();
    doc.emitente.CRT = 3;
    doc.det.clear();
    for (int n = 1; n <= items; ++n) {
        Det det = product(n, 1.5 + n % 3, 3.49 + n * 0.37);
        Icms& icms = det.imposto.icms;
        icms = Icms{};
        switch (n % 3) {
        case 0:
            icms.CST = QStringLiteral("00");
            icms.modBC = 3;
            icms.vBC = det.prod.vProd;
            icms.pICMS = 18;
            icms.vICMS = det.prod.vProd * 0.18;
            break;
        case 1:
            icms.CST = QStringLiteral("40");
            break;
        default:
            icms.CST = QStringLiteral("60");
            icms.vBCSTRet = det.prod.vProd;
            icms.pST = 18;
            icms.vICMSSTRet = det.prod.vProd * 0.18;
            break;
        }
        det.imposto.pis = {QStringLiteral("01"), det.prod.vProd, 0.65, det.prod.vProd * 0.0065, 0, 0};
        det.imposto.cofins = {QStringLiteral("01"), det.prod.vProd, 3.0, det.prod.vProd * 0.03, 0, 0};
        doc.det.push_back(det);
    }
    doc.det.front().prod.vDesc = 0.50;
    doc.det.front().prod.vOutro = 1.25;
    doc.det.front().infAdProd = QStringLiteral(" Nro.Série ABC123 ");
    Dest dest;
    dest.CPF = QStringLiteral("12345678909");
    dest.xNome = QStringLiteral("Maria da Silva");
    dest.enderDest = doc.emitente.enderEmit;
    dest.email = QStringLiteral("maria@example.com");
    doc.dest = dest;
    doc.total = sum_totals(doc.det);
    doc.pag.detPag = {DetPag{0, QStringLiteral("01"), {}, doc.total.icmsTot.vNF, {}, {}, {}, {}}};
    doc.pag.vTroco.reset();
    return doc;
}

}  // namespace kv::fiscal::test
