StaffName <- ["a", 1, "b"];
