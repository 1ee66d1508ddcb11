// Schema messages, and the signer on the other signed requests (events and
// voiding of numbers).

#include "fiscal/nfe/access_key.h"
#include "fiscal/nfe/nfe_xml_writer.h"
#include "fiscal/nfe/signature_check.h"
#include "fiscal/nfe/xml_signer.h"
#include "nfe_fixture.h"
#include "sample_nfce.h"
#include "test_certificates.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace kv::fiscal {
namespace {

using namespace test;

TEST(SchemaValidation, ReportsTheSchemasOwnMessages)
{
    const SignedNfce signedDoc = sign_nfce(cash_sale(), shop_certificate(), kCsc);
    QByteArray broken = signedDoc.xml;
    broken.replace("<natOp>VENDA</natOp>", "<natOp>VENDA</natOp><extra>1</extra>");
    QStringList problems = schemas().validate_n_fe(broken);
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.front().contains(QStringLiteral("extra"))) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems.front().startsWith(QStringLiteral("linha 1:")));

    problems = schemas().validate_n_fe("<NFe><unclosed></NFe>");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.front().startsWith(QStringLiteral("XML inválido")));

    problems = schemas().validate(signedDoc.xml, QStringLiteral("missing_v9.99.xsd"));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.front().startsWith(QStringLiteral("Schema não encontrado")));
}

TEST(SchemaValidation, UnsignedDocumentIsRefused)
{
    const QStringList problems = schemas().validate_n_fe(write_n_fe_xml(cash_sale()));
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.join(u' ').contains(QStringLiteral("Signature")));
}

QByteArray cancellation_request(const QString& key)
{
    const QString id = event_id(110111, key, 1);
    return QStringLiteral(
               "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
               "<evento versao=\"1.00\"><infEvento Id=\"%1\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>"
               "<CNPJ>11222333000181</CNPJ><chNFe>%2</chNFe><dhEvento>2026-12-13T11:00:00-03:00</dhEvento>"
               "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento>"
               "<detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>135260000000001</nProt>"
               "<xJust>Venda cancelada a pedido do cliente</xJust></detEvento></infEvento></evento></envEvento>")
        .arg(id, key)
        .toUtf8();
}

TEST(SignedRequests, CancellationEventAndVoidingPassSchemaAndVerification)
{
    const QString key = access_key(cash_sale());
    const SignedXml event = sign_xml(cancellation_request(key), "infEvento", shop_certificate());
    QStringList problems = schemas().validate(event.xml, QStringLiteral("envEventoCancNFe_v1.00.xsd"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(verify_signature(event.xml, test_certificates().pki.ca().cert_pem()).valid);
    const QString eventRejection =
        xmlsec_tool_rejection(event.xml, QStringLiteral("http://www.portalfiscal.inf.br/nfe:infEvento"));
    EXPECT_TRUE(eventRejection.isEmpty()) << eventRejection.toStdString();

    const QString id = inutilizacao_id(35, 2026, QStringLiteral("11222333000181"), 65, 1, 10, 12);
    const QByteArray voiding = QStringLiteral(
                                   "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"%1\">"
                                   "<tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>26</ano>"
                                   "<CNPJ>11222333000181</CNPJ><mod>65</mod><serie>1</serie><nNFIni>10</nNFIni>"
                                   "<nNFFin>12</nNFFin><xJust>Falha no sistema ao emitir os numeros</xJust>"
                                   "</infInut></inutNFe>")
                                   .arg(id)
                                   .toUtf8();
    const SignedXml signedVoiding = sign_xml(voiding, "infInut", shop_certificate());
    problems = schemas().validate(signedVoiding.xml, QStringLiteral("inutNFe_v4.00.xsd"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(verify_signature(signedVoiding.xml, test_certificates().pki.ca().cert_pem()).valid);
}

TEST(SignedRequests, ElementWithoutIdOrMissingIsAnError)
{
    EXPECT_THROW(sign_xml("<a><b/></a>", "b", shop_certificate()), NfeError);
    EXPECT_THROW(sign_xml("<a><b Id=\"x\"/></a>", "c", shop_certificate()), NfeError);
    EXPECT_THROW(sign_xml("<a><b", "b", shop_certificate()), NfeError);
}

}  // namespace
}  // namespace kv::fiscal
