#pragma once
// The pseudo record id of a number outside the address book, shared by everything that stores
// or finds call records: a stable hash of the text, never positive; -1 for no number.
#include <string>

int telPseudoId(const std::string& number);
