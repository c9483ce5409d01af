// Reading the JSON-lines files the end-to-end tests watch: Tallowin's trace
// and the simulated game's event log. Both write flat objects with
// "key": value pairs, so a field is found by its key without a full parser.
#pragma once

#include <string>
#include <vector>

// The complete lines of text (a last line still being written is left out).
std::vector<std::string> CompleteLines(const std::string& text);

// The value of key in one line as written: a string without its quotes
// (escapes left as they are), a number, true/false or an array with its
// brackets. Empty when the key is missing.
std::string JsonField(const std::string& line, const std::string& key);
// The number of key, or fallback when it is missing or not a number.
long long JsonInt(const std::string& line, const std::string& key, long long fallback = -1);

// Lines whose "event" is event; with key and value given, only those whose
// key field equals value as JsonField gives it.
std::vector<std::string> EventLines(const std::vector<std::string>& lines, const std::string& event,
                                    const std::string& key = "", const std::string& value = "");
int CountEvents(const std::vector<std::string>& lines, const std::string& event,
                const std::string& key = "", const std::string& value = "");
