#include "tests/sim/sefaz/sefaz_fixture.h"

namespace kv::sim::test {
namespace {

using std::chrono::hours;
using std::chrono::system_clock;

class SefazAuthorisation : public ::testing::Test {
protected:
    SefazEnvironment& environment = SefazEnvironment::instance();
    SefazSimulator& sefaz = environment.sefaz();
    void TearDown() override { sefaz.clear_scripts(); }
};

TEST_F(SefazAuthorisation, SignedNfceIsAuthorisedAndKept)
{
    const SignedDocument nfce = build_nfce({}, environment.shop());
    const Answer answer = call(SefazService::Autorizacao, envi_n_fe(nfce.xml));
    EXPECT_EQ(schema_errors(answer, "retEnviNFe_v4.00.xsd"), "");
    EXPECT_EQ(answer.cStat(), 104);
    EXPECT_EQ(answer.value("chNFe"), nfce.chave);
    EXPECT_EQ(protocol_status(answer), 100);
    EXPECT_EQ(text(find_element(find_element(answer.root(), "protNFe"), "xMotivo")), "Autorizado o uso da NF-e");
    EXPECT_EQ(answer.value("nProt").size(), 15u);
    EXPECT_FALSE(answer.value("digVal").empty());

    const auto kept = sefaz.state().by_key(nfce.chave);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->cStat, 100);
    EXPECT_EQ(kept->nProt, answer.value("nProt"));
    EXPECT_NE(kept->nfeXml.find(nfce.chave), std::string::npos);
}

TEST_F(SefazAuthorisation, SameKeyAgainIsDuplicateAndSameNumberWithOtherKeyToo)
{
    const long number = next_number();
    const SignedDocument first = build_nfce({.nNF = number}, environment.shop());
    ASSERT_EQ(protocol_status(call(SefazService::Autorizacao, envi_n_fe(first.xml))), 100);
    const std::string nRec = sefaz.state().by_key(first.chave)->nRec;

    const Answer again = call(SefazService::Autorizacao, envi_n_fe(first.xml));
    EXPECT_EQ(again.cStat(), 104);
    EXPECT_EQ(protocol_status(again), 204);
    EXPECT_EQ(text(find_element(find_element(again.root(), "protNFe"), "xMotivo")),
              "Rejeição: Duplicidade de NF-e [nRec:" + nRec + "]");

    const SignedDocument otherKey = build_nfce({.nNF = number, .cNF = "99887766"}, environment.shop());
    const Answer different = call(SefazService::Autorizacao, envi_n_fe(otherKey.xml));
    EXPECT_EQ(text(find_element(find_element(different.root(), "protNFe"), "xMotivo")),
              "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + first.chave + "][nRec:" + nRec
                  + "]");
    EXPECT_EQ(protocol_status(different), 539);
    EXPECT_FALSE(sefaz.state().by_key(otherKey.chave));
}

TEST_F(SefazAuthorisation, FaultyDocumentsAreRejectedWithTheManualsCode)
{
    auto send = [&](const std::string& nfe) { return call(SefazService::Autorizacao, envi_n_fe(nfe)); };

    SignedDocument tampered = build_nfce({}, environment.shop());
    tampered.xml.replace(tampered.xml.find("PRODUTO DE TESTE"), 16, "PRODUTO ALTERADO");
    SignedDocument badSignatureValue = build_nfce({}, environment.shop());
    const auto value = badSignatureValue.xml.find("<SignatureValue>") + 16;
    badSignatureValue.xml[value] = badSignatureValue.xml[value] == 'A' ? 'B' : 'A';

    const std::vector<std::pair<std::string, int>> cases = {
        {tampered.xml, 297},
        {badSignatureValue.xml, 297},
        {build_nfce({}, environment.foreign_shop()).xml, 290},
        {build_nfce({}, environment.expired_shop()).xml, 291},
        {build_nfce({}, environment.other_shop()).xml, 213},
        {build_nfce({.wrongCheckDigit = true}, environment.shop()).xml, 253},
        {build_nfce({.idDiffersFromFields = true}, environment.shop()).xml, 502},
        {build_nfce({.csc = "OUTRO-CSC"}, environment.shop()).xml, 464},
        {build_nfce({.idCsc = "7"}, environment.shop()).xml, 462},
        {build_nfce({.emitted = system_clock::now() + hours(1)}, environment.shop()).xml, 703},
    };
    for (const auto& [nfe, cStat] : cases) {
        const Answer answer = send(nfe);
        EXPECT_EQ(protocol_status(answer), cStat);
        EXPECT_EQ(schema_errors(answer, "retEnviNFe_v4.00.xsd"), "");
        EXPECT_TRUE(answer.value("nProt").empty());
    }
    EXPECT_EQ(sefaz.state().by_key(tampered.chave), std::nullopt);
}

// What the schema lets through and a real authority still rejects.
TEST_F(SefazAuthorisation, ContentBreakingTheManualsRulesIsRejected)
{
    const std::string respTec = "<infRespTec><CNPJ>44555666000181</CNPJ><xContato>SUPORTE</xContato>"
                                "<email>suporte@example.com</email><fone>5133334444</fone></infRespTec>";
    struct Case {
        const char* name;
        NfceOptions options;
        int cStat;
    };
    const Case cases[] = {
        {"CSOSN under CRT 3", {.edits = {{"<CRT>1</CRT>", "<CRT>3</CRT>"}}}, 591},
        {"CST under CRT 1",
         {.edits = {{"<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", "<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"}}},
         590},
        {"CSOSN under CRT 4", {.edits = {{"<CRT>1</CRT>", "<CRT>4</CRT>"}}}, 100},
        {"place of the sale in another state", {.edits = {{"<cMunFG>3550308</cMunFG>", "<cMunFG>4314902</cMunFG>"}}}, 271},
        {"issuer's town in another state", {.edits = {{"<cMun>3550308</cMun>", "<cMun>4314902</cMun>"}}}, 273},
        {"products' total", {.edits = {{"<vProd>10.00</vProd><vFrete>", "<vProd>11.00</vProd><vFrete>"}}}, 564},
        {"document's total", {.edits = {{"<vNF>10.00</vNF>", "<vNF>11.00</vNF>"}}}, 610},
        {"paid less than the total", {.edits = {{"<vPag>10.00</vPag>", "<vPag>9.00</vPag>"}}}, 865},
        {"paid more without change", {.edits = {{"<vPag>10.00</vPag>", "<vPag>20.00</vPag>"}}}, 866},
        {"wrong change", {.edits = {{"<vPag>10.00</vPag></detPag>", "<vPag>20.00</vPag></detPag><vTroco>5.00</vTroco>"}}}, 869},
        {"right change", {.edits = {{"<vPag>10.00</vPag></detPag>", "<vPag>20.00</vPag></detPag><vTroco>10.00</vTroco>"}}}, 100},
        {"no responsible technician", {.edits = {{respTec, ""}}}, 972},
        {"QR code of the production site", {.qrBase = "https://www.nfce.fazenda.sp.gov.br/qrcode"}, 395},
        {"QR code's address spelt differently", {.qrBase = "HTTPS://WWW.HOMOLOGACAO.NFCE.FAZENDA.SP.GOV.BR/qrcode/"}, 100},
        {"another state's consultation address",
         {.edits = {{"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta", "http://www.sefaz.rs.gov.br/nfce/consulta"}}},
         878},
    };
    for (const Case& c : cases) {
        const Answer answer = authorise_nfce(c.options, environment.shop());
        EXPECT_EQ(protocol_status(answer), c.cStat) << c.name;
        EXPECT_EQ(schema_errors(answer, "retEnviNFe_v4.00.xsd"), "") << c.name;
    }
}

TEST_F(SefazAuthorisation, SchemaFailureRejectsTheWholeBatch)
{
    const Answer answer = call(SefazService::Autorizacao, envi_n_fe(build_nfce({.invalidSchema = true}, environment.shop()).xml));
    EXPECT_EQ(answer.cStat(), 225);
    EXPECT_EQ(answer.value("xMotivo"), "Rejeição: Falha no Schema XML do lote de NFe");
    EXPECT_EQ(find_element(answer.root(), "protNFe"), nullptr);
    EXPECT_EQ(schema_errors(answer, "retEnviNFe_v4.00.xsd"), "");
}

TEST_F(SefazAuthorisation, OfflineContingencyIsAuthorisedLateAfterTheDeadline)
{
    auto status = [&](system_clock::time_point emitted) {
        const Answer answer = authorise_nfce({.tpEmis = 9, .emitted = emitted}, environment.shop());
        return protocol_status(answer);
    };
    EXPECT_EQ(status(system_clock::now() - hours(2)), 100);
    EXPECT_EQ(status(system_clock::now() - hours(25)), 150);
}

TEST_F(SefazAuthorisation, DeniedIssuerOrRecipientGetsUseDenied)
{
    sefaz.deny_recipient("12345678909");
    const SignedDocument nfce = build_nfce({.destCpf = "12345678909"}, environment.shop());
    const Answer answer = call(SefazService::Autorizacao, envi_n_fe(nfce.xml));
    EXPECT_EQ(protocol_status(answer), 110);
    EXPECT_EQ(text(find_element(find_element(answer.root(), "protNFe"), "xMotivo")), "Uso Denegado");
    EXPECT_EQ(sefaz.state().by_key(nfce.chave)->cStat, 110);
    EXPECT_EQ(protocol_status(call(SefazService::Autorizacao, envi_n_fe(nfce.xml))), 205);
}

TEST_F(SefazAuthorisation, ScriptedOutageRefusesTheBatchWithoutKeepingIt)
{
    sefaz.script(SefazService::Autorizacao, {.forcedCStat = 108, .times = 1});
    const SignedDocument nfce = build_nfce({}, environment.shop());
    const Answer answer = call(SefazService::Autorizacao, envi_n_fe(nfce.xml));
    EXPECT_EQ(answer.cStat(), 108);
    EXPECT_EQ(find_element(answer.root(), "protNFe"), nullptr);
    EXPECT_FALSE(sefaz.state().by_key(nfce.chave));
    EXPECT_EQ(protocol_status(call(SefazService::Autorizacao, envi_n_fe(nfce.xml))), 100);
}

TEST_F(SefazAuthorisation, AsynchronousBatchIsFetchedByItsReceipt)
{
    const SignedDocument nfce = build_nfce({}, environment.shop());
    const Answer received = call(SefazService::Autorizacao, envi_n_fe(nfce.xml, false));
    EXPECT_EQ(received.cStat(), 103);
    EXPECT_EQ(schema_errors(received, "retEnviNFe_v4.00.xsd"), "");
    const std::string nRec = received.value("nRec");

    auto consult = [](const std::string& receipt) {
        return call(SefazService::RetAutorizacao,
                    "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><nRec>"
                        + receipt + "</nRec></consReciNFe>");
    };
    const Answer processed = consult(nRec);
    EXPECT_EQ(processed.cStat(), 104);
    EXPECT_EQ(protocol_status(processed), 100);
    EXPECT_EQ(schema_errors(processed, "retConsReciNFe_v4.00.xsd"), "");
    EXPECT_EQ(consult("359999999999999").cStat(), 106);
}

}  // namespace
}  // namespace kv::sim::test
