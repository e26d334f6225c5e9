/*
 * Looks up a sensor or a hardware item by its identifier through WQL queries on a WBEM service and
 * uses only the first match. QuerySensor collects the sensor's type, name, value, parent and the
 * value format of its type, plus its limits where the object carries them; QueryHardwareName gives
 * the item's name, or empty text.
 */
#include "SensorQueries.h"

#include "SensorTypes.h"

TSensorQueryResult QuerySensor(const TWbemService& service, std::string_view identifier)
{
    TSensorQueryResult result;
    // The identifier is quoted with escapes, so a hand-edited one with a quote
    // in it finds nothing instead of changing the statement.
    TWbemObjects items = service.ExecQuery("SELECT * FROM Sensor WHERE Identifier = " + WqlQuote(identifier), "WQL", 32);
    // With no match the default-constructed result is returned and Found is not set.
    if (items.empty()) return result;
    const TWbemObject& item = items.front();
    result.Found = true;
    result.Type = item.Text("SensorType");
    result.Name = item.Text("Name");
    result.Value = item.Number("Value");
    // The format comes from the table entry at the index of the sensor's type.
    result.Format = std::string(SensorTypeFormats[SensorTypeIndex(result.Type)]);
    result.Parent = item.Text("Parent");
    // A limit is set only when the object has that property; otherwise it keeps its default value.
    for (auto [property, limit] : {std::pair{"HighLimit", &result.HighLimit}, std::pair{"CriticalLimit", &result.CriticalLimit}})
        if (item.Find(property)) *limit = item.Number(property);
    return result;
}

std::string QueryHardwareName(const TWbemService& service, std::string_view identifier)
{
    // An empty identifier runs no query at all.
    if (identifier.empty()) return {};
    TWbemObjects items = service.ExecQuery("SELECT * FROM Hardware WHERE Identifier = " + WqlQuote(identifier), "WQL", 32);
    return items.empty() ? std::string() : items.front().Text("Name");
}
