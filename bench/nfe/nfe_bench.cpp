// A 50-item NFC-e: building its XML, signing it, and the whole path a sale
// takes before sending (build, sign, QR code, schema validation).

#include "fiscal/nfe/nfce_signing.h"
#include "fiscal/nfe/nfe_xml_writer.h"
#include "fiscal/nfe/schema_validator.h"
#include "fiscal/nfe/xml_signer.h"
#include "fiscal/pki/test_pki.h"
#include "tests/fiscal/nfe/sample_nfce.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kv::fiscal;

// Built on the first call only, through a function-local static, so issuing and loading the
// certificate never falls inside a timed loop; both signing benchmarks share it.
const ShopCertificate& certificate()
{
    static const ShopCertificate cert = [] {
        const TestPki pki;
        const QString password = QStringLiteral("bench");
        // Issues a shop certificate from the test PKI, exports it as a PFX protected by the
        // password, then loads it back with that same password.
        return load_pfx(pki.pfx(pki.issue_shop(QStringLiteral("LOJA BENCH LTDA"), QStringLiteral("11222333000181")), password),
                       password);
    }();
    return cert;
}

const SchemaValidator& validator()
{
    // The schemas are read from KV_SCHEMA_DIR once, on the first call, and kept for the whole run.
    static const SchemaValidator schemas(QStringLiteral(KV_SCHEMA_DIR));
    return schemas;
}

void BM_BuildXml50Items(benchmark::State& state)
{
    for (auto _ : state) {
        // The sale is built inside the loop, so its construction is timed along with writing the
        // XML.
        const NFe doc = test::normal_regime_sale(50);
        benchmark::DoNotOptimize(write_n_fe_xml(doc));
    }
}
BENCHMARK(BM_BuildXml50Items)->Unit(benchmark::kMillisecond);

void BM_SignOnly50Items(benchmark::State& state)
{
    // The XML is written once before the loop, so only signing is timed.
    const QByteArray xml = write_n_fe_xml(test::normal_regime_sale(50));
    const ShopCertificate& cert = certificate();
    for (auto _ : state)
        benchmark::DoNotOptimize(sign_xml(xml, "infNFe", cert));
}
BENCHMARK(BM_SignOnly50Items)->Unit(benchmark::kMillisecond);

void BM_BuildSignValidate50Items(benchmark::State& state)
{
    // The result is ignored; the call only makes validator() construct before the loop starts, so
    // the timed loop does not pay for it.
    validator().validate_n_fe(QByteArray("<NFe/>"));  // the schemas load once per terminal, not per sale
    const ShopCertificate& cert = certificate();
    for (auto _ : state) {
        // sign_nfce takes the sale all the way from the document to signed XML with its QR code,
        // using the test CSC.
        const SignedNfce signedDoc = sign_nfce(test::normal_regime_sale(50), cert, test::kCsc);
        const QStringList problems = validator().validate_n_fe(signedDoc.xml);
        // Only the first problem is reported; after SkipWithError the loop has to be left at once.
        if (!problems.isEmpty()) {
            state.SkipWithError(problems.front().toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_BuildSignValidate50Items)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
