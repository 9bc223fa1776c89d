t <- { a = 1 << 3 | 5 & 6 ^ 7, b = !0 && (1 <= 2 || 3 > 4), c = -7 / 2 % 3, d = "s" + 1.5 + null }
t.a += 1; t.b = t.a <=> 4; ::root_slot <- typeof t; t["x"] <- t.len() >>> 1 >> 1
local s = "abc".slice(1); s += 65.tochar(); this.done <- s.len() in t ? 1 : 2
