#include "sim/sefaz/sefaz_state.h"

#include <cstdio>

namespace kv::sim {

bool StoredDocument::cancelled() const
{
    for (const StoredEvent& event : events)
        if (event.tpEvento == "110111" && (event.cStat == 135 || event.cStat == 155))
            return true;
    return false;
}

// Fixed widths, so that the keys of one series sort in the order of their numbers.
std::string SefazState::number_key(const std::string& cnpj, int model, int serie, long nNF)
{
    char fixed[32];
    std::snprintf(fixed, sizeof fixed, "|%02d|%03d|%09ld", model, serie, nNF);
    return cnpj + fixed;
}

std::optional<StoredDocument> SefazState::by_key(const std::string& chave) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_byKey.find(chave);
    if (found == m_byKey.end())
        return std::nullopt;
    return found->second;
}

std::optional<StoredDocument> SefazState::by_number(const std::string& cnpj, int model, int serie, long nNF) const
{
    std::lock_guard lock(m_mutex);
    const auto key = m_keyByNumber.find(number_key(cnpj, model, serie, nNF));
    if (key == m_keyByNumber.end())
        return std::nullopt;
    return m_byKey.at(key->second);
}

bool SefazState::any_number_in(const std::string& cnpj, int model, int serie, long first, long last) const
{
    std::lock_guard lock(m_mutex);
    const auto from = m_keyByNumber.lower_bound(number_key(cnpj, model, serie, first));
    return from != m_keyByNumber.end() && from->first <= number_key(cnpj, model, serie, last);
}

std::vector<StoredDocument> SefazState::documents() const
{
    std::lock_guard lock(m_mutex);
    std::vector<StoredDocument> all;
    for (const auto& [key, document] : m_byKey)
        all.push_back(document);
    return all;
}

std::vector<VoidedRange> SefazState::voided_ranges() const
{
    std::lock_guard lock(m_mutex);
    return m_voided;
}

std::optional<VoidedRange> SefazState::voided_range_with(const std::string& cnpj, int model, int serie, long nNF) const
{
    std::lock_guard lock(m_mutex);
    for (const VoidedRange& range : m_voided)
        if (range.cnpj == cnpj && range.model == model && range.serie == serie && nNF >= range.first && nNF <= range.last)
            return range;
    return std::nullopt;
}

void SefazState::store(const StoredDocument& document)
{
    std::lock_guard lock(m_mutex);
    m_byKey[document.chave] = document;
    m_keyByNumber[number_key(document.cnpj, document.model, document.serie, document.nNF)] = document.chave;
}

void SefazState::add_event(const std::string& chave, const StoredEvent& event)
{
    std::lock_guard lock(m_mutex);
    m_byKey.at(chave).events.push_back(event);
}

void SefazState::add_voided_range(const VoidedRange& range)
{
    std::lock_guard lock(m_mutex);
    m_voided.push_back(range);
}

std::string SefazState::next_protocol(const std::string& cUF)
{
    std::lock_guard lock(m_mutex);
    char text[40];
    std::snprintf(text, sizeof text, "1%.2s%012lld", cUF.c_str(), ++m_sequence % 1000000000000LL);
    return text;
}

std::string SefazState::next_receipt(const std::string& cUF)
{
    std::lock_guard lock(m_mutex);
    char text[40];
    std::snprintf(text, sizeof text, "%.2s9%012lld", cUF.c_str(), ++m_sequence % 1000000000000LL);
    return text;
}

void SefazState::store_receipt(const std::string& nRec, const std::string& protocolsXml)
{
    std::lock_guard lock(m_mutex);
    m_receipts[nRec] = protocolsXml;
}

std::optional<std::string> SefazState::receipt(const std::string& nRec) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_receipts.find(nRec);
    if (found == m_receipts.end())
        return std::nullopt;
    return found->second;
}

void SefazState::clear()
{
    std::lock_guard lock(m_mutex);
    m_byKey.clear();
    m_keyByNumber.clear();
    m_voided.clear();
    m_receipts.clear();
}

}  // namespace kv::sim
