// Every way a sale ends produces an NFC-e that the official schemas accept
// and whose signature an independent verifier accepts.

#include "fiscal/nfe/access_key.h"
#include "fiscal/nfe/nfce_signing.h"
#include "fiscal/nfe/signature_check.h"
#include "fiscal/nfe/totals.h"
#include "nfe_fixture.h"
#include "sample_nfce.h"
#include "test_certificates.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv::fiscal {
namespace {

using namespace test;

NFe card_sale()
{
    NFe doc = cash_sale();
    Card card;
    card.tpIntegra = 1;
    card.CNPJ = QStringLiteral("01027058000191");
    card.tBand = QStringLiteral("02");
    card.cAut = QStringLiteral("A1B2C3");
    doc.pag.detPag = {DetPag{0, QStringLiteral("03"), {}, doc.total.icmsTot.vNF, {}, {}, {}, card}};
    doc.pag.vTroco.reset();
    return doc;
}

NFe pix_sale()
{
    NFe doc = cash_sale();
    Card psp;
    psp.tpIntegra = 1;
    psp.CNPJ = QStringLiteral("18236120000158");
    psp.cAut = QStringLiteral("E18236120202612131015s0123456789");
    DetPag pix{0, QStringLiteral("17"), {}, 10.00, {}, {}, {}, psp};
    DetPag cash{0, QStringLiteral("01"), {}, doc.total.icmsTot.vNF - 10.00, {}, {}, {}, {}};
    doc.pag.detPag = {pix, cash};
    doc.pag.vTroco.reset();
    doc.infAdic.obsCont = {{QStringLiteral("tPix"), QStringLiteral("0")},
                           {QStringLiteral("idPix"), QStringLiteral("E18236120202612131015s0123456789")}};
    doc.autXML = {QStringLiteral("99888777000166"), QStringLiteral("12345678909")};
    doc.infRespTec = InfRespTec{QStringLiteral("44555666000177"), QStringLiteral("Suporte Voridu"),
                                QStringLiteral("suporte@example.com"), QStringLiteral("1140028922"),
                                QStringLiteral("01"), QStringLiteral("CSRTSEGREDO123")};
    return doc;
}

NFe service_sale()
{
    NFe doc = normal_regime_sale(1);
    Det service;
    Prod& p = service.prod;
    p.cProd = QStringLiteral("CFOP5949");
    p.xProd = QStringLiteral("Outros Serviços Não Tributados pelo ICMS");
    p.NCM = QStringLiteral("00000000");
    p.CFOP = QStringLiteral("5949");
    p.cBenef = QStringLiteral("RS052999");
    p.uCom = p.uTrib = QStringLiteral("UN");
    p.qCom = p.qTrib = 1;
    p.vUnCom = p.vUnTrib = p.vProd = 35.00;
    service.imposto.icms.CST = QStringLiteral("00");
    service.imposto.icms.modBC = 3;
    doc.det.push_back(service);
    doc.total = sum_totals(doc.det);
    doc.pag.detPag.front().vPag = doc.total.icmsTot.vNF;
    return doc;
}

NFe fuel_sale()
{
    NFe doc = cash_sale();
    Det& fuel = doc.det.front();
    fuel.prod.xProd = QStringLiteral("GASOLINA COMUM");
    fuel.prod.NCM = QStringLiteral("27101259");
    fuel.prod.CEST = QStringLiteral("0600200");
    fuel.prod.CFOP = QStringLiteral("5656");
    fuel.prod.uCom = fuel.prod.uTrib = QStringLiteral("L");
    fuel.prod.qCom = fuel.prod.qTrib = 30.125;
    fuel.prod.vUnCom = fuel.prod.vUnTrib = 6.389;
    fuel.prod.vProd = 192.47;
    fuel.prod.cEAN = fuel.prod.cEANTrib = QStringLiteral("SEM GTIN");
    Combustivel comb;
    comb.cProdANP = QStringLiteral("320102001");
    comb.descANP = QStringLiteral("GASOLINA C COMUM");
    comb.UFCons = QStringLiteral("SP");
    comb.encerrante = Encerrante{3, 1, 2, 104512.300, 104542.425};
    fuel.prod.comb = comb;
    fuel.imposto.icms.CSOSN = QStringLiteral("500");
    fuel.imposto.icms.vBCSTRet = 180.00;
    fuel.imposto.icms.pST = 18;
    fuel.imposto.icms.vICMSSTRet = 32.40;
    doc.total = sum_totals(doc.det);
    doc.pag.detPag.front().vPag = 200.00;
    doc.pag.vTroco = 200.00 - doc.total.icmsTot.vNF;
    return doc;
}

NFe reform_tax_sale()
{
    NFe doc = normal_regime_sale(2);
    doc.ide.cMunFGIBS = doc.ide.cMunFG;
    for (Det& det : doc.det) {
        const double base = det.prod.vProd - det.prod.vDesc - det.imposto.pis.valor - det.imposto.cofins.valor;
        ImpostoSeletivo is;
        is.CSTIS = QStringLiteral("000");
        is.cClassTribIS = QStringLiteral("000001");
        is.vBCIS = det.prod.vProd;
        is.pIS = 0;
        det.imposto.is = is;
        GrupoIbsCbs g;
        g.vBC = base;
        g.ibsUF.aliquota = 0.10;
        g.ibsUF.valor = base * 0.001;
        g.ibsMun.aliquota = 0;
        g.cbs.aliquota = 0.90;
        g.cbs.valor = base * 0.009;
        det.imposto.ibscbs = IbsCbs{QStringLiteral("000"), QStringLiteral("000001"), g};
    }
    doc.total = sum_totals(doc.det);
    return doc;
}

NFe offline_sale()
{
    NFe doc = normal_regime_sale(3);
    to_offline_contingency(doc, doc.ide.dhEmi.addSecs(-120));
    return doc;
}

// Registrations as operators type them into the shop's data.
NFe punctuated_registrations()
{
    NFe doc = normal_regime_sale(1);
    doc.emitente.CNPJ = QStringLiteral("11.222.333/0001-81");
    doc.emitente.IE = QStringLiteral("111.222.333.444");
    doc.emitente.enderEmit.CEP = QStringLiteral("01001-000");
    doc.emitente.enderEmit.fone = QStringLiteral("(11) 3333-4444");
    doc.dest->CPF = QStringLiteral("123.456.789-09");
    doc.dest->enderDest->fone = QStringLiteral("ramal 12");
    return doc;
}

struct Scenario {
    const char* name;
    std::function<NFe()> build;
};

void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

class SignedDocuments : public ::testing::TestWithParam<Scenario> {};

TEST_P(SignedDocuments, PassSchemaAndIndependentSignatureChecks)
{
    const NFe doc = GetParam().build();
    const SignedNfce signedDoc = sign_nfce(doc, shop_certificate(), kCsc);
    EXPECT_TRUE(is_valid_access_key(signedDoc.chave)) << signedDoc.chave.toStdString();
    const QStringList problems = schemas().validate_n_fe(signedDoc.xml);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString() << "\n" << signedDoc.xml.toStdString();
    const SignatureCheck check = verify_signature(signedDoc.xml, test_certificates().pki.ca().cert_pem());
    EXPECT_TRUE(check.valid) << check.error.toStdString();
    EXPECT_TRUE(check.signerSubject.contains(kShopCnpj));
    const QString rejection = xmlsec_tool_rejection(signedDoc.xml, kInfNFe);
    EXPECT_TRUE(rejection.isEmpty()) << rejection.toStdString();
    EXPECT_FALSE(signedDoc.xml.contains('\n')) << "no line breaks between tags";
}

INSTANTIATE_TEST_SUITE_P(Sales, SignedDocuments,
                         ::testing::Values(Scenario{"Cash", cash_sale}, Scenario{"Card", card_sale},
                                           Scenario{"Pix", pix_sale},
                                           Scenario{"FiftyItems", [] { return normal_regime_sale(50); }},
                                           Scenario{"Services", service_sale}, Scenario{"Fuel", fuel_sale},
                                           Scenario{"ReformTaxes", reform_tax_sale},
                                           Scenario{"OfflineContingency", offline_sale},
                                           Scenario{"PunctuatedRegistrations", punctuated_registrations}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SignedNfce, TamperedValueFailsBothVerifiers)
{
    const SignedNfce signedDoc = sign_nfce(normal_regime_sale(3), shop_certificate(), kCsc);
    QByteArray tampered = signedDoc.xml;
    const qsizetype at = tampered.indexOf("<vProd>");
    ASSERT_GE(at, 0);
    tampered.insert(at + 7, '1');
    const SignatureCheck check = verify_signature(tampered, test_certificates().pki.ca().cert_pem());
    EXPECT_FALSE(check.valid);
    EXPECT_TRUE(check.error.contains(QStringLiteral("alterado"))) << check.error.toStdString();
    EXPECT_FALSE(xmlsec_tool_rejection(tampered, kInfNFe).isEmpty());
}

TEST(SignedNfce, UntrustedSignerAndMovedReferenceAreRefused)
{
    const SignedNfce signedDoc = sign_nfce(cash_sale(), shop_certificate(), kCsc);
    const TestPki stranger(QStringLiteral("Outra AC"));
    EXPECT_FALSE(verify_signature(signedDoc.xml, stranger.ca().cert_pem()).valid);
    // A signature must cover the element beside it, not some other element.
    QByteArray wrapped = signedDoc.xml;
    wrapped.replace("URI=\"#NFe", "URI=\"#XNFe");
    const SignatureCheck check = verify_signature(wrapped, test_certificates().pki.ca().cert_pem());
    EXPECT_FALSE(check.valid);
    EXPECT_TRUE(check.error.contains(QStringLiteral("não se refere"))) << check.error.toStdString();
}

TEST(SignedNfce, SupplementSitsBetweenInfNFeAndSignature)
{
    const SignedNfce signedDoc = sign_nfce(cash_sale(), shop_certificate(), kCsc);
    const QByteArray& xml = signedDoc.xml;
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"));
    const qsizetype endInf = xml.indexOf("</infNFe>");
    const qsizetype supl = xml.indexOf("<infNFeSupl>");
    const qsizetype signature = xml.indexOf("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">");
    EXPECT_TRUE(endInf < supl && supl < signature) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Reference URI=\"#NFe" + signedDoc.chave.toLatin1() + "\">"));
    EXPECT_TRUE(xml.contains(("<qrCode>" + signedDoc.qr_code + "</qrCode>").toUtf8()));
    EXPECT_TRUE(signedDoc.qr_code.startsWith(
        QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") +
        signedDoc.chave + QStringLiteral("|2|2|1|")));
    EXPECT_FALSE(xml.contains(kCsc.token.toLatin1()));
}

TEST(SignedNfce, HomologationMarksFirstItemAndRecipient)
{
    NFe doc = normal_regime_sale(2);
    const QByteArray homologation = sign_nfce(doc, shop_certificate(), kCsc).xml;
    EXPECT_TRUE(homologation.contains("<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>"));
    EXPECT_TRUE(homologation.contains("<xProd>PRODUTO 2 CAFÉ TORRADO 500G</xProd>"));
    EXPECT_TRUE(homologation.contains("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"));
    doc.ide.tp_amb = TipoAmbiente::Producao;
    const QByteArray production = sign_nfce(doc, shop_certificate(), kCsc).xml;
    EXPECT_TRUE(production.contains("<xProd>PRODUTO 1 CAFÉ TORRADO 500G</xProd>"));
    EXPECT_TRUE(production.contains("<xNome>Maria da Silva</xNome>"));
}

TEST(OfflineContingency, KeyQrCodeAndRecipientFollowTheEmissionForm)
{
    NFe doc = normal_regime_sale(3);
    const QString onlineKey = access_key(doc);
    to_offline_contingency(doc, doc.ide.dhEmi);
    const SignedNfce signedDoc = sign_nfce(doc, shop_certificate(), kCsc);
    EXPECT_EQ(signedDoc.chave.mid(34, 1), QStringLiteral("9"));
    EXPECT_EQ(signedDoc.chave.left(34), onlineKey.left(34));
    const QStringList fields = signedDoc.qr_code.section(QStringLiteral("?p="), 1).split(u'|');
    ASSERT_EQ(fields.size(), 8) << signedDoc.qr_code.toStdString();
    EXPECT_EQ(fields[3], QStringLiteral("13"));
    EXPECT_EQ(fields[4], QString::number(doc.total.icmsTot.vNF, 'f', 2));
    EXPECT_EQ(fields[5], QString::fromLatin1(signedDoc.digestValue.toLatin1().toHex()));
    EXPECT_TRUE(signedDoc.xml.contains("<tpEmis>9</tpEmis>"));
    EXPECT_TRUE(signedDoc.xml.contains("<xJust>FALHA NA COMUNICACAO COM A SEFAZ</xJust>"));
    EXPECT_FALSE(signedDoc.xml.contains("<dest>"));
    EXPECT_TRUE(signedDoc.xml.contains(";12345678909 Maria da Silva;"));

    doc.ide.xJust = QStringLiteral("SEM REDE");
    EXPECT_THROW(sign_nfce(doc, shop_certificate(), kCsc), NfeError);
}

TEST(SignedNfce, MissingCscOtherCompanyOrUnknownTaxCodeIsAClearError)
{
    EXPECT_THROW(sign_nfce(cash_sale(), shop_certificate(), Csc{QStringLiteral("1"), QString()}), NfeError);
    NFe branch = cash_sale();
    branch.emitente.CNPJ = QStringLiteral("11222333000262");  // another branch of the same company
    EXPECT_NO_THROW(sign_nfce(branch, shop_certificate(), kCsc));
    NFe other = cash_sale();
    other.emitente.CNPJ = QStringLiteral("99888777000166");
    try {
        sign_nfce(other, shop_certificate(), kCsc);
        FAIL() << "another company's document signed";
    } catch (const NfeError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CNPJ do emitente (99888777000166) difere do CNPJ do certificado digital (%1)")
                                   .arg(kShopCnpj));
    }
    NFe doc = cash_sale();
    doc.det.front().imposto.icms.CSOSN = QStringLiteral("201");
    try {
        sign_nfce(doc, shop_certificate(), kCsc);
        FAIL() << "CSOSN 201 accepted";
    } catch (const NfeError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CSOSN não suportado na NFC-e: 201"));
    }
}

}  // namespace
}  // namespace kv::fiscal
