#include "tests/sim/sefaz/sefaz_fixture.h"

#include <cstdlib>

namespace kv::sim::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::system_clock;

class SefazAfterSale : public ::testing::Test {
protected:
    SefazEnvironment& environment = SefazEnvironment::instance();
    SefazSimulator& sefaz = environment.sefaz();

    void TearDown() override
    {
        sefaz.clear_scripts();
        sefaz.setClock([] { return system_clock::now(); });
    }

    void advance_clock(system_clock::duration by)
    {
        sefaz.setClock([by] { return system_clock::now() + by; });
    }

    SignedDocument authorised()
    {
        const SignedDocument nfce = build_nfce({}, environment.shop());
        EXPECT_EQ(protocol_status(call(SefazService::Autorizacao, envi_n_fe(nfce.xml))), 100);
        return nfce;
    }

    std::string protocol_of(const SignedDocument& nfce) { return sefaz.state().by_key(nfce.chave)->nProt; }

    Answer cancel(const SignedDocument& nfce, const Credentials& signer, int sequence = 1)
    {
        return call(SefazService::RecepcaoEvento, cancellation(nfce.chave, protocol_of(nfce), signer, sequence));
    }

    static int event_status(const Answer& answer)
    {
        return std::atoi(text(find_element(find_element(answer.root(), "retEvento"), "cStat")).c_str());
    }
};

TEST_F(SefazAfterSale, ConsultationFollowsTheDocumentThroughItsLife)
{
    const SignedDocument nfce = authorised();
    const Answer found = call(SefazService::ConsultaProtocolo, consultation(nfce.chave));
    EXPECT_EQ(found.cStat(), 100);
    EXPECT_EQ(text(find_element(find_element(found.root(), "protNFe"), "nProt")), protocol_of(nfce));
    EXPECT_EQ(schema_errors(found, "retConsSitNFe_v4.00.xsd"), "");

    ASSERT_EQ(event_status(cancel(nfce, environment.shop())), 135);
    const Answer cancelled = call(SefazService::ConsultaProtocolo, consultation(nfce.chave));
    EXPECT_EQ(cancelled.cStat(), 101);
    EXPECT_EQ(cancelled.value("xMotivo"), "Cancelamento de NF-e homologado");
    EXPECT_NE(find_element(cancelled.root(), "procEventoNFe"), nullptr);
    EXPECT_EQ(schema_errors(cancelled, "retConsSitNFe_v4.00.xsd"), "");

    const SignedDocument neverSent = build_nfce({}, environment.shop());
    const Answer unknown = call(SefazService::ConsultaProtocolo, consultation(neverSent.chave));
    EXPECT_EQ(unknown.cStat(), 217);
    EXPECT_EQ(unknown.value("xMotivo"), "Rejeição: NF-e não consta na base de dados da SEFAZ");

    std::string wrongDigit = neverSent.chave;
    wrongDigit.back() = wrongDigit.back() == '9' ? '0' : wrongDigit.back() + 1;
    EXPECT_EQ(call(SefazService::ConsultaProtocolo, consultation(wrongDigit)).cStat(), 236);
}

TEST_F(SefazAfterSale, CancellationIsRegisteredOnceAndSignedBySefaz)
{
    const SignedDocument nfce = authorised();
    const Answer answer = cancel(nfce, environment.shop());
    EXPECT_EQ(answer.cStat(), 128);
    EXPECT_EQ(event_status(answer), 135);
    EXPECT_EQ(text(find_element(find_element(answer.root(), "retEvento"), "xMotivo")), "Evento registrado e vinculado a NF-e");
    EXPECT_EQ(schema_errors(answer, "retEnvEventoCancNFe_v1.00.xsd"), "");
    EXPECT_TRUE(verified_by_xmlsec(serialize(answer.root()), "infEvento", environment.ca_file()));
    EXPECT_TRUE(sefaz.state().by_key(nfce.chave)->cancelled());

    const Answer again = cancel(nfce, environment.shop());
    EXPECT_EQ(event_status(again), 573);
    EXPECT_EQ(text(find_element(find_element(again.root(), "retEvento"), "xMotivo")), "Rejeição: Duplicidade de Evento");
    EXPECT_EQ(schema_errors(again, "retEnvEventoCancNFe_v1.00.xsd"), "");
}

TEST_F(SefazAfterSale, CancellationDeadlines)
{
    const SignedDocument late = authorised();
    const SignedDocument tooLate = authorised();
    advance_clock(hours(2));
    EXPECT_EQ(event_status(cancel(late, environment.shop())), 155);
    advance_clock(hours(25));
    const Answer refused = cancel(tooLate, environment.shop());
    EXPECT_EQ(event_status(refused), 501);
    EXPECT_FALSE(sefaz.state().by_key(tooLate.chave)->cancelled());
}

TEST_F(SefazAfterSale, CancellationRejections)
{
    const SignedDocument nfce = authorised();
    EXPECT_EQ(event_status(cancel(nfce, environment.foreign_shop())), 290);
    EXPECT_EQ(event_status(call(SefazService::RecepcaoEvento, cancellation(nfce.chave, "135000000099999", environment.shop()))),
              222);
    const SignedDocument neverSent = build_nfce({}, environment.shop());
    EXPECT_EQ(event_status(call(SefazService::RecepcaoEvento, cancellation(neverSent.chave, "135000000099999", environment.shop()))),
              494);
    const std::string nProt = protocol_of(nfce);
    EXPECT_EQ(event_status(call(SefazService::RecepcaoEvento,
                               cancellation(nfce.chave, nProt, environment.shop(), 1, "110110"))),
              491);
    EXPECT_EQ(event_status(call(SefazService::RecepcaoEvento,
                               cancellation(nfce.chave, nProt, environment.shop(), 1, "110111", "CURTA"))),
              493);
    EXPECT_FALSE(sefaz.state().by_key(nfce.chave)->cancelled());
}

TEST_F(SefazAfterSale, VoidingARangeOfNumbers)
{
    const long first = next_number();
    const long last = next_number();
    const Answer voided = call(SefazService::Inutilizacao, voiding(first, last, environment.shop()));
    EXPECT_EQ(voided.cStat(), 102);
    EXPECT_EQ(voided.value("xMotivo"), "Inutilização de número homologado");
    EXPECT_EQ(voided.value("nProt").size(), 15u);
    EXPECT_EQ(schema_errors(voided, "retInutNFe_v4.00.xsd"), "");
    EXPECT_TRUE(verified_by_xmlsec(serialize(voided.root()), "infInut", environment.ca_file()));

    const Answer sameRange = call(SefazService::Inutilizacao, voiding(first, last, environment.shop()));
    EXPECT_EQ(sameRange.cStat(), 563);
    EXPECT_EQ(sameRange.value("xMotivo"), "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização");
    EXPECT_EQ(call(SefazService::Inutilizacao, voiding(last, last, environment.shop())).cStat(), 256);

    NfceOptions options;
    options.nNF = last;
    EXPECT_EQ(protocol_status(authorise_nfce(options, environment.shop())), 206);

    const SignedDocument used = authorised();
    const long usedNumber = sefaz.state().by_key(used.chave)->nNF;
    const Answer refused = call(SefazService::Inutilizacao, voiding(usedNumber, usedNumber, environment.shop()));
    EXPECT_EQ(refused.cStat(), 241);
    EXPECT_EQ(refused.value("xMotivo"), "Rejeição: Um número da faixa já foi utilizado");
    EXPECT_EQ(schema_errors(refused, "retInutNFe_v4.00.xsd"), "");

    const long unsignedNumber = next_number();
    EXPECT_EQ(call(SefazService::Inutilizacao, voiding(unsignedNumber, unsignedNumber, environment.other_shop())).cStat(), 213);
}

TEST_F(SefazAfterSale, TheWidestRangeIsJudgedAtOnce)
{
    // Ranges as wide as the layout allows: a walk over them would hold the
    // service far beyond any client's time-out.
    auto void_range = [&](long first, int serie) {
        const HttpResult result = post(sefaz.url(SefazService::Inutilizacao),
                                       soap_envelope(SefazService::Inutilizacao,
                                                     voiding(first, 999999999, environment.shop(), serie)),
                                       &environment.shop(), std::chrono::seconds(5));
        EXPECT_EQ(result.curlCode, 0) << "no answer in time";
        return answer_of(result).cStat();
    };
    const long used = sefaz.state().by_key(authorised().chave)->nNF;
    EXPECT_EQ(void_range(used, 1), 241);
    EXPECT_EQ(void_range(1, 9), 102);
}

TEST_F(SefazAfterSale, TaxpayerConsultation)
{
    auto consult = [](const std::string& cnpj) {
        return call(SefazService::ConsultaCadastro,
                    "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
                    "<UF>SP</UF><CNPJ>" + cnpj + "</CNPJ></infCons></ConsCad>");
    };
    const Answer found = consult(kShopCnpj);
    EXPECT_EQ(found.cStat(), 111);
    EXPECT_EQ(found.value("xNome"), "LOJA DE TESTE LTDA");
    EXPECT_EQ(found.value("IE"), "111111111111");
    EXPECT_EQ(schema_errors(found, "retConsCad_v2.00.xsd"), "");

    const Answer missing = consult(kOtherCnpj);
    EXPECT_EQ(missing.cStat(), 259);
    EXPECT_EQ(schema_errors(missing, "retConsCad_v2.00.xsd"), "");
}

}  // namespace
}  // namespace kv::sim::test
