// Reads a profile file with the .NET runtime's own BinaryFormatter and prints what it
// read as JSON (maps keyed by the decimal key in ascending order, enumerations as numbers).
// With a second path it also writes the record back with BinaryFormatter there, so a test
// can compare the runtime's layout with ours.
// Compiled as Assembly-CSharp.exe: the record's class lives in the library of that name.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum ItemID { None = 0 }
public enum Theme { Normal = 0, Snow = 1 }

[Serializable]
public class UserData {
    public Dictionary<ItemID, int> items;
    public ItemID usingFrog;
    public ItemID usingWeapon;
    public string userName;
    public string countryCode;
    public bool tutCompleted;
    public int rank;
    public int globalRank;
    public ItemID progressItem;
    public bool joystickPos;
    public Theme theme;
    public int map;
    public Dictionary<int, int> winCountMap;
}

public static class ProfileChecker {
    static string Quote(string s) {
        if (s == null) return "null";
        var b = new StringBuilder("\"");
        foreach (char c in s) {
            if (c == '"') b.Append("\\\"");
            else if (c == '\\') b.Append("\\\\");
            else if (c < 0x20) b.AppendFormat("\\u{0:x4}", (int)c);
            else b.Append(c);
        }
        return b.Append('"').ToString();
    }

    static string Map(IEnumerable<KeyValuePair<int, int>> pairs) {
        if (pairs == null) return "null";
        return "{" + string.Join(",", pairs.OrderBy(p => p.Key)
                                          .Select(p => "\"" + p.Key + "\":" + p.Value)) + "}";
    }

    public static int Main(string[] args) {
        Console.OutputEncoding = new UTF8Encoding(false);
        var formatter = new BinaryFormatter();
        UserData u;
        using (var s = File.OpenRead(args[0])) u = (UserData)formatter.Deserialize(s);
        var items = u.items == null ? null
                    : u.items.Select(p => new KeyValuePair<int, int>((int)p.Key, p.Value));
        Console.Write("{\"items\":" + Map(items) + ",\"usingFrog\":" + (int)u.usingFrog +
                      ",\"usingWeapon\":" + (int)u.usingWeapon + ",\"userName\":" + Quote(u.userName) +
                      ",\"countryCode\":" + Quote(u.countryCode) +
                      ",\"tutCompleted\":" + (u.tutCompleted ? "true" : "false") + ",\"rank\":" + u.rank +
                      ",\"globalRank\":" + u.globalRank + ",\"progressItem\":" + (int)u.progressItem +
                      ",\"joystickPos\":" + (u.joystickPos ? "true" : "false") + ",\"theme\":" + (int)u.theme +
                      ",\"map\":" + u.map + ",\"winCountMap\":" + Map(u.winCountMap) + "}");
        if (args.Length > 1)
            using (var o = File.Create(args[1])) formatter.Serialize(o, u);
        return 0;
    }
}
