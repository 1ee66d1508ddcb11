// What the writer refuses or leaves out so that the authority never rejects
// a document for it: the rules of the layout and the manual that its schema
// alone does not hold.

#include "fiscal/nfe/access_key.h"
#include "fiscal/nfe/nfce_signing.h"
#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/nfe_xml_writer.h"
#include "fiscal/nfe/totals.h"
#include "nfe_fixture.h"
#include "sample_nfce.h"

#include "qstring_printer.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace kv::fiscal {
namespace {

using namespace test;

QString refusal(const NFe& doc)
{
    try {
        write_n_fe_xml(doc);
    } catch (const NfeError& e) {
        return e.message();
    }
    return {};
}

// Signed and checked against the schemas, so that what the writer chose to
// leave out or put in is also what the layout accepts.
QByteArray written(const NFe& doc)
{
    const QByteArray xml = sign_nfce(doc, shop_certificate(), kCsc).xml;
    const QStringList problems = schemas().validate_n_fe(xml);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    return xml;
}

TEST(DocumentRules, IcmsGroupFollowsTheIssuersRegime)
{
    struct Caso {
        int crt;
        const char* cst;
        const char* csosn;
        const char* refusal;  // empty when accepted
    };
    const Caso casos[] = {
        {1, "", "102", ""},
        {4, "", "102", ""},
        {2, "41", "", ""},
        {3, "41", "", ""},
        {2, "", "102", "CSOSN 102 informado para emitente fora do Simples Nacional (CRT 2): informe o CST do ICMS"},
        {3, "", "500", "CSOSN 500 informado para emitente fora do Simples Nacional (CRT 3): informe o CST do ICMS"},
        {1, "41", "", "CST 41 informado para emitente do Simples Nacional (CRT 1): informe o CSOSN"},
        {4, "00", "", "CST 00 informado para emitente do Simples Nacional (CRT 4): informe o CSOSN"},
    };
    for (const Caso& caso : casos) {
        NFe doc = cash_sale();
        doc.emitente.CRT = caso.crt;
        Icms& icms = doc.det.front().imposto.icms;
        icms = Icms{};
        icms.CST = QString::fromLatin1(caso.cst);
        icms.CSOSN = QString::fromLatin1(caso.csosn);
        EXPECT_EQ(refusal(doc), QString::fromUtf8(caso.refusal)) << caso.crt << caso.cst << caso.csosn;
    }
}

TEST(DocumentRules, MunicipalityOfAnotherStateIsRefusedBeforeWriting)
{
    NFe fatoGerador = cash_sale();
    fatoGerador.ide.cMunFG = QStringLiteral("4314902");  // Porto Alegre, for a shop in São Paulo
    EXPECT_EQ(refusal(fatoGerador), QStringLiteral("Código do município do fato gerador (4314902) não pertence à UF SP do emitente"));
    NFe emitente = cash_sale();
    emitente.emitente.enderEmit.cMun = QStringLiteral("431490");
    EXPECT_EQ(refusal(emitente), QStringLiteral("Código do município do emitente (431490) não pertence à UF SP do emitente"));
    NFe uf = cash_sale();
    uf.emitente.enderEmit.UF = QStringLiteral("RS");
    EXPECT_EQ(refusal(uf), QStringLiteral("UF do endereço do emitente (RS) difere da UF da NFC-e (SP)"));
}

TEST(DocumentRules, ResponsibleTechnicianIsAlwaysWrittenWithTheCsrtHash)
{
    NFe without = cash_sale();
    without.infRespTec.reset();
    EXPECT_TRUE(refusal(without).startsWith(QStringLiteral("NFC-e sem responsável técnico"))) << refusal(without).toStdString();
    NFe incomplete = cash_sale();
    incomplete.infRespTec->email.clear();
    EXPECT_TRUE(refusal(incomplete).startsWith(QStringLiteral("Responsável técnico incompleto"))) << refusal(incomplete).toStdString();

    NFe doc = cash_sale();
    const QByteArray plain = written(doc);
    EXPECT_TRUE(plain.contains("<infRespTec><CNPJ>44555666000181</CNPJ><xContato>Suporte Voridu</xContato>"
                               "<email>suporte@example.com</email><fone>5133334444</fone></infRespTec>"));
    doc.infRespTec->idCSRT = QStringLiteral("01");
    doc.infRespTec->CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    const QByteArray withCsrt = written(doc);
    // The manual: SHA-1 of the CSRT followed by the access key, in base64.
    const QByteArray hash =
        QCryptographicHash::hash((doc.infRespTec->CSRT + access_key(doc)).toUtf8(), QCryptographicHash::Sha1).toBase64();
    EXPECT_TRUE(withCsrt.contains("<idCSRT>01</idCSRT><hashCSRT>" + hash + "</hashCSRT></infRespTec>")) << withCsrt.toStdString();
    EXPECT_FALSE(withCsrt.contains(doc.infRespTec->CSRT.toLatin1()));

    for (const auto& [idCSRT, CSRT] : {std::pair{"01", ""}, {"", "SEGREDO"}, {"1", "SEGREDO"}}) {
        NFe half = cash_sale();
        half.infRespTec->idCSRT = QString::fromLatin1(idCSRT);
        half.infRespTec->CSRT = QString::fromLatin1(CSRT);
        EXPECT_TRUE(refusal(half).startsWith(QStringLiteral("CSRT do responsável técnico incompleto"))) << idCSRT << CSRT;
    }
}

TEST(DocumentRules, PlaceOfSupplyOfIbsCbsOnlyForSalesAwayFromTheShopWithoutAddress)
{
    struct Caso {
        int indPres;
        bool enderecoDestinatario;
        bool escrito;
    };
    const Caso casos[] = {{5, false, true}, {1, false, false}, {5, true, false}};
    for (const Caso& caso : casos) {
        NFe doc = normal_regime_sale(1);
        doc.ide.indPres = caso.indPres;
        doc.ide.cMunFGIBS = doc.ide.cMunFG;
        if (!caso.enderecoDestinatario)
            doc.dest->enderDest.reset();
        EXPECT_EQ(written(doc).contains("<cMunFGIBS>3550308</cMunFGIBS>"), caso.escrito) << caso.indPres;
    }
}

TEST(DocumentRules, IbsCbsTotalsAgreeWithTheItemsEvenWithoutRates)
{
    NFe doc = normal_regime_sale(2);
    GrupoIbsCbs g;
    g.vBC = 100;
    g.ibsUF.aliquota = 0.1;
    g.ibsUF.valor = 0.104;
    g.ibsMun.valor = 0.006;  // 0.10 + 0.01: the item's vIBS is the sum of its rounded parts
    g.cbs.aliquota = 0.9;
    g.cbs.valor = 0.9;
    doc.det[0].imposto.ibscbs = IbsCbs{QStringLiteral("000"), QStringLiteral("000001"), g};
    doc.det[1].imposto.ibscbs = IbsCbs{QStringLiteral("410"), QStringLiteral("410001"), std::nullopt};
    doc.total = sum_totals(doc.det);
    const QByteArray xml = written(doc);
    EXPECT_TRUE(xml.contains("<vIBSMun>0.01</vIBSMun></gIBSMun><vIBS>0.11</vIBS>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<vIBS>0.11</vIBS><vCredPres>")) << xml.toStdString();

    doc.det[0].imposto.ibscbs->gIBSCBS.reset();
    doc.total = sum_totals(doc.det);
    const QByteArray noRates = written(doc);
    EXPECT_TRUE(noRates.contains("<IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS>")) << noRates.toStdString();
}

TEST(DocumentRules, OptionalAmountsAndReducedBaseWhereTheLayoutHasThem)
{
    NFe doc = normal_regime_sale(3);  // item 3 is ICMS 00
    doc.det[0].prod.vDesc = 0.005;     // rounds to 0.00, which "Opc" amounts forbid
    doc.det[0].prod.vOutro = 0.006;
    doc.det[2].imposto.icms.pRedBC = 10;  // ICMS00 has no reduced base
    doc.total = sum_totals(doc.det);
    doc.pag.detPag.front().vPag = doc.total.icmsTot.vNF;
    const QByteArray xml = written(doc);
    EXPECT_FALSE(xml.contains("<vDesc>0.00</vDesc><vOutro>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<vOutro>0.01</vOutro>"));
    EXPECT_FALSE(xml.contains("<pRedBC>"));

    Icms& reduced = doc.det[2].imposto.icms;
    reduced.CST = QStringLiteral("20");
    EXPECT_TRUE(written(doc).contains("<CST>20</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>"));
}

TEST(DocumentRules, AtMostTenObservationFields)
{
    NFe doc = cash_sale();
    doc.infAdic.obsCont.assign(10, ObsCampo{QStringLiteral("campo"), QStringLiteral("texto")});
    EXPECT_EQ(written(doc).count("<obsCont xCampo=\"campo\">"), 10);
    doc.infAdic.obsCont.push_back(ObsCampo{QStringLiteral("campo"), QStringLiteral("texto")});
    EXPECT_EQ(refusal(doc), QStringLiteral("NFC-e com 11 campos em obsCont: o máximo é 10"));
}

}  // namespace
}  // namespace kv::fiscal
