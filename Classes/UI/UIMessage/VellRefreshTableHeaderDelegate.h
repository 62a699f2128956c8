#pragma once
// What a pull-down header asks its owner. Every call is optional: an owner that does not
// answer is never loading, has no date of a last load and is not told to start.
#include <optional>

class VellRefreshTableHeaderView;

class VellRefreshTableHeaderDelegate {
public:
    virtual ~VellRefreshTableHeaderDelegate() = default;
    virtual void vellRefreshTableHeaderDidTriggerRefresh(VellRefreshTableHeaderView&) {}
    virtual bool vellRefreshTableHeaderDataSourceIsLoading(VellRefreshTableHeaderView&) { return false; }
    // Wall time of the last load, in seconds since 1970.
    virtual std::optional<double> vellRefreshTableHeaderDataSourceLastUpdated(VellRefreshTableHeaderView&) {
        return std::nullopt;
    }
};
