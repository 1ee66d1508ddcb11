#include "tests/sim/sefaz/sefaz_fixture.h"

#include <curl/curl.h>

namespace kv::sim::test {
namespace {

const std::string kStatusRequest =
    "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
    "<xServ>STATUS</xServ></consStatServ>";

class SefazTransport : public ::testing::Test {
protected:
    SefazSimulator& sefaz = SefazEnvironment::instance().sefaz();
    void TearDown() override { sefaz.clear_scripts(); }

    HttpResult status(const Credentials* client, const std::string& path = "/ws/NFeStatusServico4.asmx")
    {
        return post(sefaz.baseUrl() + path, soap_envelope(SefazService::StatusServico, kStatusRequest), client);
    }
};

TEST_F(SefazTransport, ClientsWithoutACertificateOfTheAuthorityAreRefused)
{
    EXPECT_NE(status(nullptr).curlCode, CURLE_OK);
    EXPECT_NE(status(&SefazEnvironment::instance().foreign_shop()).curlCode, CURLE_OK);
    EXPECT_EQ(status(&SefazEnvironment::instance().shop()).curlCode, CURLE_OK);
}

TEST_F(SefazTransport, TheTransmitterCertificateIsJudgedAtTheTimeOfReceipt)
{
    // The shop's certificate lasts a year: two years on, the service refuses it
    // as the real one does, in its answer.
    sefaz.setClock([] { return std::chrono::system_clock::now() + std::chrono::hours(2 * 366 * 24); });
    const Answer expired = answer_of(status(&SefazEnvironment::instance().shop()));
    sefaz.setClock([] { return std::chrono::system_clock::now(); });
    EXPECT_EQ(expired.cStat(), 281);
    EXPECT_EQ(expired.value("xMotivo"), "Rejeição: Certificado Transmissor Data Validade");
    EXPECT_EQ(schema_errors(expired, "retConsStatServ_v4.00.xsd"), "");
    EXPECT_EQ(answer_of(status(&SefazEnvironment::instance().shop())).cStat(), 107);
}

TEST_F(SefazTransport, StatusAnswersInOperationUnderAnyStateFolder)
{
    for (const char* path : {"/ws/NFeStatusServico4.asmx", "/sp/ws/NFeStatusServico4.asmx", "/NFeStatusServico4.asmx"}) {
        const Answer answer = answer_of(status(&SefazEnvironment::instance().shop(), path));
        EXPECT_EQ(answer.cStat(), 107) << path;
        EXPECT_EQ(answer.value("xMotivo"), "Serviço em Operação");
        EXPECT_EQ(answer.value("cUF"), "35");
        EXPECT_EQ(schema_errors(answer, "retConsStatServ_v4.00.xsd"), "");
    }
}

TEST_F(SefazTransport, ScriptedStatusCodesLastTheirTurnsOnly)
{
    for (const auto& [cStat, motivo] : {std::pair{108, "Serviço Paralisado Momentaneamente (curto prazo)"},
                                        std::pair{109, "Serviço Paralisado sem Previsão"}}) {
        sefaz.script(SefazService::StatusServico, {.forcedCStat = cStat, .times = 1});
        const Answer paused = call(SefazService::StatusServico, kStatusRequest);
        EXPECT_EQ(paused.cStat(), cStat);
        EXPECT_EQ(paused.value("xMotivo"), motivo);
        EXPECT_EQ(schema_errors(paused, "retConsStatServ_v4.00.xsd"), "");
        EXPECT_EQ(call(SefazService::StatusServico, kStatusRequest).cStat(), 107);
    }
}

TEST_F(SefazTransport, ScriptedDelayDropAndGarbledAnswers)
{
    const Credentials& shop = SefazEnvironment::instance().shop();
    sefaz.script(SefazService::StatusServico, {.delay = std::chrono::milliseconds(300), .times = 1});
    const HttpResult slow = status(&shop);
    EXPECT_GE(slow.elapsed.count(), 300);
    EXPECT_EQ(answer_of(slow).cStat(), 107);

    sefaz.script(SefazService::StatusServico, {.dropConnection = true, .times = 1});
    const HttpResult dropped = status(&shop);
    EXPECT_NE(dropped.curlCode, CURLE_OK);
    EXPECT_TRUE(dropped.body.empty());

    sefaz.script(SefazService::StatusServico, {.garbledBody = true, .times = 1});
    const HttpResult garbled = status(&shop);
    EXPECT_EQ(garbled.status, 200);
    EXPECT_FALSE(parse_xml(garbled.body));

    EXPECT_EQ(answer_of(status(&shop)).cStat(), 107);
}

TEST_F(SefazTransport, MessagesOutsideTheServiceEnvelopeGetASoapFault)
{
    const Credentials& shop = SefazEnvironment::instance().shop();
    const std::string url = sefaz.url(SefazService::StatusServico);
    for (const std::string& body :
         {std::string("<not xml"), soap_envelope(SefazService::Autorizacao, kStatusRequest),
          std::string("<Envelope xmlns=\"http://schemas.xmlsoap.org/soap/envelope/\"><Body/></Envelope>")}) {
        const HttpResult result = post(url, body, &shop);
        EXPECT_EQ(result.status, 500) << body;
        EXPECT_NE(result.body.find("Fault"), std::string::npos);
    }
}

TEST_F(SefazTransport, InvalidMessageIsAnsweredWithSchemaFailure)
{
    const Answer answer = call(SefazService::StatusServico,
                               "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                               "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServ>");
    EXPECT_EQ(answer.cStat(), 215);
}

TEST_F(SefazTransport, RequestsAreRecordedWithTheirAnswer)
{
    sefaz.clear_requests();
    call(SefazService::StatusServico, kStatusRequest);
    const std::vector<RecordedRequest> requests = sefaz.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].service, SefazService::StatusServico);
    EXPECT_EQ(requests[0].path, "/ws/NFeStatusServico4.asmx");
    EXPECT_NE(requests[0].body.find("<xServ>STATUS</xServ>"), std::string::npos);
    EXPECT_EQ(requests[0].cStat, 107);
}

}  // namespace
}  // namespace kv::sim::test
