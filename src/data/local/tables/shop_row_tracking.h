#pragma once

namespace korvi::data {

class SqlConnection;

// Follows, on this connection only, the rows written in the shop's dated tables and its
// products (see row_changes): sales by their sale date; their lines and payments by
// their sale's date, a payment also by its own; expenses by their date, a fixed monthly
// one from its date on; products by id, with whether more than their figures changed.
// Temporary triggers: the file is left as it is.
void trackShopRowChanges(SqlConnection &connection);

} // namespace korvi::data
