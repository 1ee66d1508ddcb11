#include "tools/kv-admin/admin/demo_cities.h"

#include "tools/kv-admin/admin/row_writer.h"

namespace kv::admin {

namespace {

struct City {
    const char* id;  // two digits of the state, four of the town, a check digit
    const char* cidade;
};

// Rio Grande do Sul, around the shop in Porto Alegre.
constexpr City cities[] = {
    {"4300604", "ALVORADA"},     {"4302105", "BENTO GONCALVES"}, {"4303103", "CACHOEIRINHA"},
    {"4304606", "CANOAS"},       {"4305108", "CAXIAS DO SUL"},   {"4307708", "ESTEIO"},
    {"4309209", "GRAVATAI"},     {"4313409", "NOVO HAMBURGO"},   {"4314100", "PASSO FUNDO"},
    {"4314407", "PELOTAS"},      {"4314902", "PORTO ALEGRE"},    {"4315602", "RIO GRANDE"},
    {"4316907", "SANTA MARIA"},  {"4318705", "SAO LEOPOLDO"},    {"4320008", "SAPUCAIA DO SUL"},
    {"4323002", "VIAMAO"},
};

} // namespace

void insert_demo_cities(data::Connection& shop)
{
    for (const City& city : cities) {
        const QString id = QString::fromLatin1(city.id);
        insertRow(shop, QStringLiteral("cidades"), {
            {QStringLiteral("id"), id},
            {QStringLiteral("codigouf"), id.left(2)},
            {QStringLiteral("uf"), QStringLiteral("RS")},
            {QStringLiteral("cidade"), QString::fromLatin1(city.cidade)},
        });
    }
}

} // namespace kv::admin
