cloud <- [];
for (local i = 0; i < 32; i++) cloud.append(i % 3 == 0 ? 1 : 0);
local sum = 0;
foreach (k, v in cloud) { if (v) sum += k; else continue; }
function twice(x) { return x * 2; }
total <- twice(sum) + "/" + cloud.len();
local n = 0; while (n < 4) n++; do { n--; } while (n > 0)
