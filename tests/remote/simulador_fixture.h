#pragma once
// The lookup service simulated on free ports, with a company and a few
// addresses, and the terminal's settings pointing at it.

#include "platform/fake_clock.h"
#include "remote/configuracao_consultas.h"
#include "sim/lookup/simulador_consultas.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv::remote::test {

inline sim::ConfiguracaoSimuladorConsultas servico_de_teste()
{
    sim::ConfiguracaoSimuladorConsultas c;
    c.chave = ConfiguracaoConsultas::kChaveAcessoPadrao;
    c.constante = ConfiguracaoConsultas::kConstanteTokenPadrao;
    sim::EmpresaConsultada padaria;
    padaria.cnpj = QStringLiteral("87654321000198");
    padaria.codigo = QStringLiteral("1201");
    padaria.xNome = QStringLiteral("PADARIA & CONFEITARIA AURORA LTDA");
    padaria.xFant = QStringLiteral("PADARIA AURORA");
    padaria.xLgr = QStringLiteral("RUA DOS ANDRADAS");
    padaria.nro = QStringLiteral("1234");
    padaria.xCpl = QStringLiteral("LOJA 2");
    padaria.xBairro = QStringLiteral("CENTRO HISTÓRICO");
    padaria.xMun = QStringLiteral("PORTO ALEGRE");
    padaria.UF = QStringLiteral("RS");
    padaria.CEP = QStringLiteral("90020008");
    padaria.fone = QStringLiteral("5132250000");
    padaria.IE = QStringLiteral("096/1234563");
    padaria.tipo = QStringLiteral("MATRIZ");
    padaria.porte = QStringLiteral("ME");
    padaria.abertura = QStringLiteral("15/03/2011");
    padaria.situacao = QStringLiteral("ATIVA");
    padaria.cnae = QStringLiteral("10.91-1-02");
    padaria.email = QStringLiteral("contato@aurora.com.br");
    padaria.cnaes_secundarios = {QStringLiteral("47.21-1-02"), QStringLiteral("56.11-2-03")};
    c.empresas.push_back(padaria);
    sim::EmpresaConsultada semCodigo = padaria;
    semCodigo.cnpj = QStringLiteral("33445566000186");
    semCodigo.codigo = QStringLiteral("S/N");
    semCodigo.IE = QStringLiteral("1234");  // no registration of RS
    c.empresas.push_back(semCodigo);
    c.enderecos = {
        {QStringLiteral("90035001"), QStringLiteral("RUA RAMIRO BARCELOS"), QStringLiteral("ATÉ 1999/2000"),
         QStringLiteral("FLORESTA"), QStringLiteral("PORTO ALEGRE"), QStringLiteral("RS"), QStringLiteral("-30.0235"),
         QStringLiteral("-51.2094")},
        {QStringLiteral("93010001"), QStringLiteral("RUA INDEPENDÊNCIA"), {}, QStringLiteral("CENTRO"),
         QStringLiteral("SÃO LEOPOLDO"), QStringLiteral("RS"), {}, {}},
    };
    return c;
}

class SimuladorConsultasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        simulador = std::make_unique<sim::SimuladorConsultas>(servico_de_teste());
        simulador->iniciar();
        config.host = QStringLiteral("127.0.0.1");
        config.porta_empresa = simulador->porta_empresa();
        config.porta_cep = simulador->porta_enderecos();
    }

    // Nothing listens on port 1 of this machine.
    ConfiguracaoConsultas fora_do_ar() const
    {
        ConfiguracaoConsultas c = config;
        c.porta_empresa = c.porta_cep = 1;
        return c;
    }

    std::unique_ptr<sim::SimuladorConsultas> simulador;
    ConfiguracaoConsultas config;
    platform::FakeClock relogio{QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9, 42))};
};

} // namespace kv::remote::test
