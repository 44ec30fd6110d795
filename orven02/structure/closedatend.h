#pragma once

// Closes a dataset when the action that opened it ends, whether the action
// wrote its changes or was refused on the way.

#include "data/dataset.h"

class ClosedAtEnd {
public:
    explicit ClosedAtEnd(TSqlite3Dataset &dataset) : m_dataset(dataset) {}
    ~ClosedAtEnd() { m_dataset.close(); }
    ClosedAtEnd(const ClosedAtEnd &) = delete;
    ClosedAtEnd &operator=(const ClosedAtEnd &) = delete;

private:
    TSqlite3Dataset &m_dataset;
};
